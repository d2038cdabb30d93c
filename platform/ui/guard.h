// Qt does not let exceptions cross its event loop. Every handler is connected through Guard(),
// which shows what escapes it in the standard error box; the program then goes on.
#pragma once

#include <functional>
#include <utility>

namespace platform::ui {

// Runs `handler`; an exception that escapes it is shown in the standard error box.
void RunGuarded(const std::function<void()>& handler);

// Wraps a handler for connect(): the result takes no arguments and runs the handler guarded.
template <class Handler>
auto Guard(Handler handler) {
  return [handler = std::move(handler)]() { RunGuarded(handler); };
}

}  // namespace platform::ui
