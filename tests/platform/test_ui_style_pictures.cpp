// The pictures of the first windows are drawn without image plugins: a reader left to find a
// file's format loads every plugin installed first, which took longer than painting the window.
// Run under the program's own application object, which reads the style's pictures ahead.
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>

#include "platform/ui/application.h"
#include "platform/ui/png_icon.h"
#include "tests/support/recording_desktop.h"

namespace {

bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class TestStylePictures : public QObject {
  Q_OBJECT

 private slots:
  void DrawnWithoutImagePlugins_data() {
    QTest::addColumn<QString>("control");
    // A plugin once loaded stays: the button comes first, so that each row tells of itself.
    QTest::newRow("button with a picture of the style") << "button";
    QTest::newRow("group box (the style's frame picture)") << "group box";
  }
  void DrawnWithoutImagePlugins() {
    QFETCH(QString, control);
    QWidget window;
    window.resize(200, 100);
    if (control == u"group box") {
      (new QGroupBox(QStringLiteral("Рамка"), &window))->setGeometry(8, 8, 180, 80);
    } else {
      auto* button = new QToolButton(&window);
      button->setIcon(platform::ui::CommonStylePicture(
          QStringLiteral("viewdetailed"), *window.style(), QStyle::SP_FileDialogDetailedView));
      button->setGeometry(8, 8, 26, 26);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.grab().isNull());
    QVERIFY(!ImagePluginLoaded());
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;
  QApplication::setStyle(QStringLiteral("Fusion"));
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestStylePictures test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_ui_style_pictures.moc"
