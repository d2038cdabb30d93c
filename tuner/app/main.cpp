#include "platform/ui/application.h"
#include "tuner/app/program.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  tuner::Program program;
  program.Show();
  return app.exec();
}
