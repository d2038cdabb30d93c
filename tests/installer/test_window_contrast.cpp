// The installer's coloured texts read on a light and on a dark colour scheme: the step markers,
// open and done, and the licence's green accept and red decline buttons.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/dark_palette.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/text_contrast.h"

class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<installer_test::InstallerRig> rig_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  QPalette Scheme(const QString& name) const {
    if (name == u"dark") return test_support::DarkPalette();
    if (name == u"qt6ct darker") return test_support::Qt6ctDarkerPalette();
    return light_;
  }
  void init() { rig_ = std::make_unique<installer_test::InstallerRig>(); }
  void cleanup() {
    rig_.reset();
    QApplication::setPalette(light_);
  }

  void ColouredTextsRead_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("coloured");
    const QStringList wizard = {"RxLabel1", "RxLabel2", "RxLabel3", "RxLabel4"};
    const QStringList licence = {"BitBtn1", "BitBtn2"};
    for (const char* scheme : {"light", "dark", "qt6ct darker"}) {
      QTest::addRow("wizard, %s scheme", scheme)
          << QString::fromLatin1(scheme) << "wizard" << wizard;
      QTest::addRow("licence, %s scheme", scheme)
          << QString::fromLatin1(scheme) << "licence" << licence;
    }
  }
  // Step 1 done and the accept button enabled, so that both colours of each kind are on show.
  void ColouredTextsRead() {
    QFETCH(QString, scheme);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    rig_->AcceptLicence();
    QWidget* shown = window == u"wizard" ? static_cast<QWidget*>(&rig_->wizard)
                                         : static_cast<QWidget*>(&rig_->licence);
    const QStringList faults = test_support::ColouredTextFaults(shown, Scheme(scheme), coloured);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("fwsetup"), boxes);
  TestWindowContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_contrast.moc"
