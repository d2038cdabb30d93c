// Every window of the tuner in the one form font, and no caption cut or covered: the six tabs
// of the main window, the modem selection dialog and the cadence editor, as the program
// creates them. Run under the program's own application object, which sets that font; ctest
// runs it again with only Liberation Sans, only DejaVu Sans and only Noto Sans installed. Each
// case is also run under a desktop's own font, applied after start as a platform theme does.
#include <QFontInfo>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/captions.h"
#include "tests/support/controls.h"
#include "tests/support/desktop_font.h"
#include "tests/support/font_family.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tests/tuner/program_rig.h"
#include "tuner/app/program.h"
#include "tuner/core/store/settings_store.h"

using test_support::CaptionFaults;
using test_support::Control;

class TestWindowCaptions : public QObject {
  Q_OBJECT
  std::unique_ptr<tuner_test::ProgramRig> rig_;
  std::optional<test_support::DesktopFont> desktop_font_;

  QList<QWidget*> Windows() {
    tuner::Program& program = *rig_->program;
    return {&program.Main(), &program.SelectionDialog(), &program.Credits(), &program.Editor()};
  }
  static void Shown(QWidget* window) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
  }
  // A 14-point serif, as far from the form font as a desktop gets.
  void ApplyDesktopFontIfAsked() {
    QFETCH(bool, desktop_font);
    if (desktop_font) desktop_font_.emplace(QFont(QStringLiteral("Serif"), 14));
  }
  static void AddDesktopFontColumn() { QTest::addColumn<bool>("desktop_font"); }

 private slots:
  // Identified with every group enabled, so that no caption hides behind a disabled look.
  void init() { rig_ = std::make_unique<tuner_test::ProgramRig>(); }
  void cleanup() {
    desktop_font_.reset();
    rig_.reset();
  }

  // The family ctest asked for is the one the windows get: the font folder took effect.
  void FormFontOfTheTestedFamily() {
    if (test_support::TestedFamily().isEmpty()) QSKIP("run with the machine's fonts");
    QCOMPARE(QFontInfo(platform::ui::FormFont()).family(), test_support::TestedFamily());
  }

  // One family and size for every window and every control in it (a label may be underlined).
  void EveryWindowInTheFormFont_data() {
    AddDesktopFontColumn();
    QTest::newRow("the program's own font") << false;
    QTest::newRow("desktop font set after start") << true;
  }
  void EveryWindowInTheFormFont() {
    ApplyDesktopFontIfAsked();
    const QFontInfo form(platform::ui::FormFont());
    for (QWidget* window : Windows()) {
      QList<QWidget*> widgets = window->findChildren<QWidget*>();
      widgets.prepend(window);
      for (const QWidget* widget : widgets) {
        const QFontInfo font(widget->font());
        const QString where = window->objectName() + '/' + widget->objectName();
        QVERIFY2(font.family() == form.family(), qPrintable(where + ": " + font.family()));
        QVERIFY2(font.pixelSize() == form.pixelSize(), qPrintable(where));
      }
    }
  }

  void WindowCaptionsWhole_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    AddDesktopFontColumn();
    for (bool desktop_font : {false, true}) {
      const char* font = desktop_font ? ", desktop font" : "";
      for (int tab = 0; tab < 6; ++tab)
        QTest::addRow("main window, tab %d%s", tab + 1, font)
            << QStringLiteral("Form1") << tab << desktop_font;
      QTest::addRow("modem selection dialog%s", font)
          << QStringLiteral("Form2") << -1 << desktop_font;
      QTest::addRow("cadence editor%s", font) << QStringLiteral("Form4") << -1 << desktop_font;
    }
  }
  void WindowCaptionsWhole() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    QWidget* shown = rig_->Window(window);
    Shown(shown);
    ApplyDesktopFontIfAsked();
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
