// Every window of both programs in the one form font, and no caption cut or covered: the six tabs
// of the tuner's main window, its modem selection dialog and cadence editor, the installer's three
// windows, as the programs create them. Run under the programs' own application object, which
// sets that font; ctest runs it again with only Liberation Sans, only DejaVu Sans and only Noto
// Sans installed, and under a desktop font of 10, 13 and 16 points set through qt6ct, which
// scales the forms. Each case is also run under a desktop's own font, applied after start as a
// platform theme does.
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/application.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/page_control.h"
#include "tests/support/captions.h"
#include "tests/support/controls.h"
#include "tests/support/desktop_font.h"
#include "tests/support/font_family.h"
#include "tests/support/recording_desktop.h"
#include "tests/windows/windows_rig.h"

using test_support::CaptionFaults;
using test_support::Control;

class TestWindowCaptions : public QObject {
  Q_OBJECT
  std::unique_ptr<windows_test::WindowsRig> rig_;
  std::optional<test_support::DesktopFont> desktop_font_;

  // The row's window, shown, then under the desktop's font where the row asks for it: a 14-point
  // serif, as far from the form font as a desktop gets.
  QWidget* Shown() {
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(bool, desktop_font);
    QWidget* shown = rig_->Window(program, window);
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown)) qWarning("%s not exposed", qPrintable(window));
    if (desktop_font) desktop_font_.emplace(QFont(QStringLiteral("Serif"), 14));
    return shown;
  }
  static void AddWindowColumns() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
  }

 private slots:
  void init() { rig_ = std::make_unique<windows_test::WindowsRig>(); }
  void cleanup() {
    desktop_font_.reset();
    rig_.reset();
  }

  // The family ctest asked for is the one the windows get: the font folder took effect.
  void FormFontOfTheTestedFamily() {
    if (test_support::TestedFamily().isEmpty()) QSKIP("run with the machine's fonts");
    QCOMPARE(QFontInfo(platform::ui::FormFont()).family(), test_support::TestedFamily());
  }

  // The desktop font ctest asked for is the one in force, and the forms are scaled by it: the
  // platform theme took effect.
  void DesktopFontOfTheRun() {
    const QByteArray points = qgetenv("VYRO_TEST_DESKTOP_POINTS");
    if (points.isEmpty()) QSKIP("run with the desktop's own font");
    QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF(), points.toDouble());
    QCOMPARE(platform::ui::FormScale(), points.toDouble() / platform::ui::kDesignedFontPoints);
  }

  // The window and every control in it in the form font's family (a label may be underlined);
  // the tuner's controls in its size too, where the installer's step markers and step buttons
  // are larger on purpose.
  void EveryWindowInTheFormFont_data() {
    AddWindowColumns();
    QTest::addColumn<bool>("desktop_font");
    QTest::addColumn<bool>("every_size");
    for (bool desktop_font : {false, true}) {
      const char* font = desktop_font ? ", desktop font" : "";
      QTest::addRow("tuner: main window%s", font) << "tuner"
                                                  << "Form1" << desktop_font << true;
      QTest::addRow("tuner: modem selection dialog%s", font) << "tuner"
                                                             << "Form2" << desktop_font << true;
      QTest::addRow("tuner: credits window%s", font) << "tuner"
                                                     << "Form3" << desktop_font << true;
      QTest::addRow("tuner: cadence editor%s", font) << "tuner"
                                                     << "Form4" << desktop_font << true;
      QTest::addRow("installer: wizard%s", font) << "installer"
                                                 << "Form1" << desktop_font << false;
      QTest::addRow("installer: licence%s", font) << "installer"
                                                  << "Form2" << desktop_font << false;
      QTest::addRow("installer: firmware choice%s", font) << "installer"
                                                          << "Form3" << desktop_font << false;
    }
  }
  void EveryWindowInTheFormFont() {
    QFETCH(bool, every_size);
    QWidget* window = Shown();
    QCoreApplication::processEvents();  // controls sized to their text follow a new font late
    const QFontInfo form(platform::ui::FormFont());
    QCOMPARE(QFontInfo(window->font()).family(), form.family());
    QCOMPARE(QFontInfo(window->font()).pixelSize(), form.pixelSize());
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      const QFontInfo font(widget->font());
      const QString where = window->objectName() + '/' + widget->objectName();
      QVERIFY2(font.family() == form.family(), qPrintable(where + ": " + font.family()));
      if (every_size) QVERIFY2(font.pixelSize() == form.pixelSize(), qPrintable(where));
    }
  }

  void WindowCaptionsWhole_data() {
    AddWindowColumns();
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("desktop_font");
    // The tab chosen before the window is first shown, so that the choice builds its page.
    QTest::addColumn<bool>("chosen_first");
    for (bool desktop_font : {false, true}) {
      const char* font = desktop_font ? ", desktop font" : "";
      for (int tab = 0; tab < 6; ++tab) {
        QTest::addRow("tuner: main window, tab %d%s", tab + 1, font)
            << "tuner"
            << "Form1" << tab << desktop_font << false;
        QTest::addRow("tuner: main window, tab %d chosen before it was built%s", tab + 1, font)
            << "tuner"
            << "Form1" << tab << desktop_font << true;
      }
      QTest::addRow("tuner: modem selection dialog%s", font)
          << "tuner"
          << "Form2" << -1 << desktop_font << false;
      QTest::addRow("tuner: cadence editor%s", font) << "tuner"
                                                     << "Form4" << -1 << desktop_font << false;
      QTest::addRow("installer: wizard%s", font) << "installer"
                                                 << "Form1" << -1 << desktop_font << false;
      QTest::addRow("installer: licence%s", font) << "installer"
                                                  << "Form2" << -1 << desktop_font << false;
      QTest::addRow("installer: firmware choice%s", font) << "installer"
                                                          << "Form3" << -1 << desktop_font << false;
    }
  }
  void WindowCaptionsWhole() {
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(bool, chosen_first);
    if (chosen_first)
      Control<platform::ui::PageControl>(rig_->Window(program, window), "PageControl1")
          ->setCurrentIndex(tab);
    QWidget* shown = Shown();
    if (tab >= 0) {
      auto* pages = Control<platform::ui::PageControl>(shown, "PageControl1");
      pages->setCurrentIndex(tab);
      const QFontMetrics metrics(pages->font());
      for (int i = 0; i < pages->count(); ++i)
        QVERIFY(pages->TabRect(i).width() >= metrics.horizontalAdvance(pages->tabText(i)));
    }
    // Lists lay their lines out late, and controls sized to their text follow a new font late.
    QCoreApplication::processEvents();
    const QStringList faults = CaptionFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  const auto fonts = test_support::FontsOfTestedFamily();
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestWindowCaptions test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_captions.moc"
