#include "platform/ui/guard.h"

#include <exception>

#include "platform/error.h"
#include "platform/ui/message_boxes.h"

namespace platform::ui {

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    Boxes().ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    Boxes().ShowError(QStringLiteral("Unknown error"));
  }
}

}  // namespace platform::ui
