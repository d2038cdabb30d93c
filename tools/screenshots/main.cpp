// Saves a picture of each tab of the tuner's main window, for checking captions and layout by
// eye. Run it under a real display server (xvfb-run): screenshots <folder>
#include <QDir>

#include "platform/ui/application.h"
#include "tuner/app/main_window.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  tuner::TForm1 form1;
  form1.show();
  for (int i = 0; i < form1.PageControl1->count(); ++i) {
    form1.PageControl1->setCurrentIndex(i);
    app.processEvents();
    const QString name = form1.PageControl1->widget(i)->objectName();
    form1.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }
  return 0;
}
