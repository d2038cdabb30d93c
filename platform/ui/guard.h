// Qt does not let exceptions cross its event loop. Every handler is connected through Guard(),
// which shows what escapes it in the standard error box; the program then goes on.
#pragma once

#include <functional>
#include <utility>

#include "platform/ui/message_boxes.h"

namespace platform::ui {

// Runs `handler`; an exception that escapes it is shown in the standard error box of `boxes`.
void RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler);

// Wraps a handler for connect(): the result takes no arguments and runs the handler guarded.
template <class Handler>
auto Guard(MessageBoxes& boxes, Handler handler) {
  return [&boxes, handler = std::move(handler)]() { RunGuarded(boxes, handler); };
}

}  // namespace platform::ui
