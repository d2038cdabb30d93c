// The tuner's coloured texts read on a light and on a dark colour scheme: the red captions and
// the links of the information tab, and the editor's captions on its fixed sky blue.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/dark_palette.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/text_contrast.h"
#include "tests/tuner/program_rig.h"

// Checks each listed text of two tuner windows under three palettes, one data row per window and
// scheme. Qt Test calls init and cleanup around each row, so a row gets a fresh rig and starts
// from the palette captured once in initTestCase. The row's scheme name becomes a palette through
// Scheme, and the window, palette and label names go together to the contrast check, whose faults
// fail the row.
class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<tuner_test::ProgramRig> rig_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  // Takes a parameter and returns a value, so Qt Test does not run it as a test though it is a
  // slot. A name that matches neither dark scheme, "light" included, gives the captured palette.
  QPalette Scheme(const QString& name) const {
    if (name == u"dark") return test_support::DarkPalette();
    if (name == u"qt6ct darker") return test_support::Qt6ctDarkerPalette();
    return light_;
  }
  void init() { rig_ = std::make_unique<tuner_test::ProgramRig>(); }
  void cleanup() {
    rig_.reset();
    QApplication::setPalette(light_);
  }

  void ColouredTextsRead_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("coloured");
    const QStringList information = {"Label7", "Label8", "Label9", "Label20", "Label22"};
    const QStringList editor = {"RxLabel9", "RxLabel10"};
    // Three schemes by two windows give six rows, such as "cadence editor, dark scheme".
    for (const char* scheme : {"light", "dark", "qt6ct darker"}) {
      QTest::addRow("information tab, %s scheme", scheme)
          << QString::fromLatin1(scheme) << "Form1" << information;
      QTest::addRow("cadence editor, %s scheme", scheme)
          << QString::fromLatin1(scheme) << "Form4" << editor;
    }
  }
  void ColouredTextsRead() {
    QFETCH(QString, scheme);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    // Index 4 is the fifth tab, counted from zero; the Form4 rows choose it too.
    test_support::Control<platform::ui::PageControl>(&rig_->program->Main(), "PageControl1")
        ->setCurrentIndex(4);
    const QStringList faults =
        test_support::ColouredTextFaults(rig_->Window(window), Scheme(scheme), coloured);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  // Declared before the application that is given it, so it is destroyed after it.
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestWindowContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_contrast.moc"
