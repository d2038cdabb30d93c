// The tuner's coloured texts read on a light and on a dark colour scheme: the red captions and
// the links of the information tab, and the editor's captions on its fixed sky blue.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/text_contrast.h"
#include "tests/tuner/program_rig.h"
#include "tools/dark_palette/dark_palette.h"

class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<tuner_test::ProgramRig> rig_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  void init() { rig_ = std::make_unique<tuner_test::ProgramRig>(); }
  void cleanup() {
    rig_.reset();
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
  void ColouredTextsRead() {
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    test_support::Control<platform::ui::PageControl>(&rig_->program->Main(), "PageControl1")
        ->setCurrentIndex(4);
    const QStringList faults = test_support::ColouredTextFaults(
        rig_->Window(window), dark ? dark_palette::DarkPalette() : light_, coloured);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestWindowContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_contrast.moc"
