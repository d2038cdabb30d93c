#include "platform/ui/application.h"
#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  tuner::TForm1 form1;
  tuner::TForm3 form3;
  form1.show();
  return app.exec();
}
