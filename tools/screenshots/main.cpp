// Saves a picture of each tab of the tuner's main window, for checking captions and layout by
// eye. Run it under a real display server (xvfb-run): screenshots <folder>
#include <QDir>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tuner/app/main_window.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  tuner::MainWindow window;
  window.show();
  auto* pages = window.findChild<platform::ui::PageControl*>(QStringLiteral("PageControl1"));
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    app.processEvents();
    const QString name = pages->widget(i)->objectName();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }
  return 0;
}
