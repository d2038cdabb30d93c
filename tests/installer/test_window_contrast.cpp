// The installer's coloured texts read on a light and on a dark colour scheme: the step markers,
// open and done, and the licence's green accept and red decline buttons.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/dark_palette.h"
#include "tests/support/text_contrast.h"

using installer_test::Button;

class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<installer_test::InstallerRig> rig_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  void init() { rig_ = std::make_unique<installer_test::InstallerRig>(); }
  void cleanup() {
    rig_.reset();
    QApplication::setPalette(light_);
  }

  void ColouredTextsRead_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("coloured");
    const QStringList wizard = {"RxLabel1", "RxLabel2", "RxLabel3", "RxLabel4"};
    const QStringList licence = {"BitBtn1", "BitBtn2"};
    for (bool dark : {false, true}) {
      const char* scheme = dark ? "dark" : "light";
      QTest::addRow("wizard, %s scheme", scheme) << dark << "wizard" << wizard;
      QTest::addRow("licence, %s scheme", scheme) << dark << "licence" << licence;
    }
  }
  // Step 1 done and the accept button enabled, so that both colours of each kind are on show;
  // the scheme is changed while the windows are open, as a desktop changes it.
  void ColouredTextsRead() {
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    rig_->AcceptLicence();
    QWidget* shown = window == u"wizard" ? static_cast<QWidget*>(&rig_->wizard)
                                         : static_cast<QWidget*>(&rig_->licence);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(Button(rig_->licence, "BitBtn1")->isEnabled());
    if (dark) QApplication::setPalette(test_support::DarkPalette());
    // The new scheme reaches the windows through the event loop.
    QTRY_COMPARE(shown->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    const test_support::ContrastReport report = test_support::CheckTextContrast(shown);
    for (const QString& name : coloured) QVERIFY2(report.checked.contains(name), qPrintable(name));
    QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("fwsetup"));
  TestWindowContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_contrast.moc"
