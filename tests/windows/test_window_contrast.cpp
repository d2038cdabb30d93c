// The coloured texts of both programs read on a light scheme, the dark one of the screenshots and
// qt6ct's dark one: the tuner's red captions and the links of its information tab, its cadence
// editor's captions on its drawing; the installer's step markers, open and done, and the
// licence's green accept and red decline buttons, at rest, under the pointer and pressed.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/text_contrast.h"
#include "tests/windows/windows_rig.h"
#include "tools/dark_palette/dark_palette.h"

class TestWindowContrast : public QObject {
  Q_OBJECT
  QPalette light_;
  std::unique_ptr<windows_test::WindowsRig> rig_;

 private slots:
  void initTestCase() { light_ = QApplication::palette(); }
  QPalette Scheme(const QString& name) const {
    if (name == u"dark") return dark_palette::DarkPalette();
    if (name == u"qt6ct darker") return dark_palette::Qt6ctDarkerPalette();
    return light_;
  }
  void init() { rig_ = std::make_unique<windows_test::WindowsRig>(); }
  void cleanup() {
    rig_.reset();
    QApplication::setPalette(light_);
  }

  void ColouredTextsRead_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("coloured");
    const QStringList information = {"Label7", "Label8", "Label9", "Label20", "Label22"};
    const QStringList editor = {"RxLabel9", "RxLabel10"};
    const QStringList wizard = {"RxLabel1", "RxLabel2", "RxLabel3", "RxLabel4"};
    const QStringList licence = {"BitBtn1", "BitBtn2"};
    for (const char* scheme : {"light", "dark", "qt6ct darker"}) {
      QTest::addRow("tuner: information tab, %s scheme", scheme)
          << "tuner" << QString::fromLatin1(scheme) << "Form1" << information;
      QTest::addRow("tuner: cadence editor, %s scheme", scheme)
          << "tuner" << QString::fromLatin1(scheme) << "Form4" << editor;
      QTest::addRow("installer: wizard, %s scheme", scheme)
          << "installer" << QString::fromLatin1(scheme) << "Form1" << wizard;
      QTest::addRow("installer: licence, %s scheme", scheme)
          << "installer" << QString::fromLatin1(scheme) << "Form2" << licence;
    }
  }
  // The tuner on its information tab; the installer with step 1 done and the accept button
  // enabled, so that both colours of each kind are on show.
  void ColouredTextsRead() {
    QFETCH(QString, program);
    QFETCH(QString, scheme);
    QFETCH(QString, window);
    QFETCH(QStringList, coloured);
    if (program == u"tuner")
      test_support::Control<platform::ui::PageControl>(&rig_->Tuner().program->Main(),
                                                       "PageControl1")
          ->setCurrentIndex(4);
    else
      rig_->Installer().AcceptLicence();
    const QStringList faults =
        test_support::ColouredTextFaults(rig_->Window(program, window), Scheme(scheme), coloured);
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
