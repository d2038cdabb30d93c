// The installer's three windows in the one form font, and no caption cut or covered. ctest runs
// it again with only Liberation Sans, only DejaVu Sans and only Noto Sans installed; each case
// is also run under a desktop's own font, applied after start as a platform theme does.
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/captions.h"
#include "tests/support/desktop_font.h"
#include "tests/support/font_family.h"
#include "tests/support/recording_desktop.h"

namespace {

QWidget* Window(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name) return window;
  return nullptr;
}

}  // namespace

class TestWindowCaptions : public QObject {
  Q_OBJECT
  std::unique_ptr<installer_test::InstallerRig> rig_;
  std::optional<test_support::DesktopFont> desktop_font_;

 private slots:
  void init() { rig_ = std::make_unique<installer_test::InstallerRig>(); }
  void cleanup() {
    desktop_font_.reset();
    rig_.reset();
  }

  // The family ctest asked for is the one the windows get: the font folder took effect.
  void FormFontOfTheTestedFamily() {
    if (test_support::TestedFamily().isEmpty()) QSKIP("run with the machine's fonts");
    QCOMPARE(QFontInfo(platform::ui::FormFont()).family(), test_support::TestedFamily());
  }

  void Whole_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("desktop_font");
    for (bool desktop_font : {false, true}) {
      const char* font = desktop_font ? ", desktop font" : "";
      QTest::addRow("wizard%s", font) << QStringLiteral("Form1") << desktop_font;
      QTest::addRow("licence%s", font) << QStringLiteral("Form2") << desktop_font;
      QTest::addRow("firmware choice%s", font) << QStringLiteral("Form3") << desktop_font;
    }
  }
  // The window's font is the form font; controls keep its family (the step markers and step
  // buttons are larger on purpose). Every caption is whole and uncovered.
  void Whole() {
    QFETCH(QString, window);
    QFETCH(bool, desktop_font);
    QWidget* shown = Window(window);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // A 14-point serif, as far from the form font as a desktop gets.
    if (desktop_font) desktop_font_.emplace(QFont(QStringLiteral("Serif"), 14));
    QCoreApplication::processEvents();  // controls sized to their text follow a new font late
    const QFontInfo form(platform::ui::FormFont());
    QCOMPARE(QFontInfo(shown->font()).family(), form.family());
    QCOMPARE(QFontInfo(shown->font()).pixelSize(), form.pixelSize());
    for (const QWidget* widget : shown->findChildren<QWidget*>())
      QVERIFY2(QFontInfo(widget->font()).family() == form.family(),
               qPrintable(widget->objectName()));
    const QStringList faults = test_support::CaptionFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  const auto fonts = test_support::FontsOfTestedFamily();
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("fwsetup"), boxes);
  TestWindowCaptions test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_captions.moc"
