/*
 * Runs a handler and turns whatever it throws into an error box, reading the text of standard
 * exceptions as UTF-8.
 */
#include "platform/ui/guard.h"

#include <exception>

#include "platform/error.h"

namespace platform::ui {

void RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    boxes.ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    boxes.ShowError(QStringLiteral("Unknown error"));
  }
}

}  // namespace platform::ui
