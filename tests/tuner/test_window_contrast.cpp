// The tuner's coloured texts read on a light and on a dark colour scheme: the red captions and
// the links of the information tab, and the editor's captions on its fixed sky blue.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/support/text_contrast.h"
#include "tuner/app/program.h"
#include "tuner/settings/settings_store.h"

using test_support::Control;

class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<test_support::TempHive> hive_;
  platform::ui::RecordingBoxes boxes_;
  std::unique_ptr<platform::ui::ScopedBoxes> scoped_boxes_;
  std::unique_ptr<tuner::Program> program_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    scoped_boxes_ = std::make_unique<platform::ui::ScopedBoxes>(boxes_);
    // A modem chosen, so that the main window is enabled and its colours are on show.
    tuner::WriteSetting(tuner::kPath, QStringLiteral("\\x\\0000"));
    tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
    program_ = std::make_unique<tuner::Program>();
  }
  void cleanup() {
    program_.reset();
    scoped_boxes_.reset();
    hive_.reset();
    QApplication::setPalette(light_);
  }

  void ColouredTextsRead_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("coloured");
    const QStringList information = {"Label7", "Label8", "Label9", "Label20", "Label22"};
    const QStringList editor = {"RxLabel9", "RxLabel10"};
    for (bool dark : {false, true}) {
      const char* scheme = dark ? "dark" : "light";
      QTest::addRow("information tab, %s scheme", scheme) << dark << "Form1" << information;
      QTest::addRow("cadence editor, %s scheme", scheme) << dark << "Form4" << editor;
    }
  }
  // The scheme is changed while the windows are open, as a desktop changes it.
  void ColouredTextsRead() {
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    QWidget* shown = window == u"Form1" ? static_cast<QWidget*>(&program_->Main())
                                        : static_cast<QWidget*>(&program_->Editor());
    Control<platform::ui::PageControl>(&program_->Main(), "PageControl1")->setCurrentIndex(4);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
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
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  TestWindowContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_contrast.moc"
