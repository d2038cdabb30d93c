#include "platform/ui/application.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  return 0;
}
