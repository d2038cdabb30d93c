// Every window of the tuner in the one form font, and no caption cut or covered: the six tabs
// of the main window, the modem selection dialog and the cadence editor, as the program
// creates them. Run under the program's own application object, which sets that font.
#include <QFontInfo>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/page_control.h"
#include "tests/support/captions.h"
#include "tests/support/controls.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/settings_store.h"

using test_support::CaptionFaults;
using test_support::Control;

class TestWindowCaptions : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  platform::ui::RecordingBoxes boxes_;
  std::unique_ptr<platform::ui::ScopedBoxes> scoped_boxes_;
  std::unique_ptr<tuner::Program> program_;

  QList<QWidget*> Windows() {
    return {&program_->Main(), &program_->SelectionDialog(), &program_->Credits(),
            &program_->Editor()};
  }
  static void Shown(QWidget* window) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
  }

 private slots:
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    scoped_boxes_ = std::make_unique<platform::ui::ScopedBoxes>(boxes_);
    // Identified with every group enabled, so that no caption hides behind a disabled look.
    tuner::WriteSetting(tuner::kPath, QStringLiteral("\\x\\0000"));
    tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    program_ = std::make_unique<tuner::Program>(test_support::NoMachinePorts());
  }
  void cleanup() {
    program_.reset();
    scoped_boxes_.reset();
    hive_.reset();
  }

  // One family and size for every window and every control in it (a label may be underlined).
  void EveryWindowInTheFormFont() {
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
    for (int tab = 0; tab < 6; ++tab)
      QTest::addRow("main window, tab %d", tab + 1) << QStringLiteral("Form1") << tab;
    QTest::newRow("modem selection dialog") << QStringLiteral("Form2") << -1;
    QTest::newRow("cadence editor") << QStringLiteral("Form4") << -1;
  }
  void WindowCaptionsWhole() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    QWidget* shown = nullptr;
    for (QWidget* w : Windows())
      if (w->objectName() == window) shown = w;
    QVERIFY(shown);
    Shown(shown);
    if (tab >= 0) {
      auto* pages = Control<platform::ui::PageControl>(shown, "PageControl1");
      pages->setCurrentIndex(tab);
      const QFontMetrics metrics(pages->font());
      for (int i = 0; i < pages->count(); ++i)
        QVERIFY(pages->TabRect(i).width() >= metrics.horizontalAdvance(pages->tabText(i)));
    }
    const QStringList faults = CaptionFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  TestWindowCaptions test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_captions.moc"
