// System calls that a signal may interrupt are run again: a signal delivered to the process (a
// child ending, a terminal resize) is no failure of the call.
#pragma once

#include <cerrno>

namespace platform::posix {

// Runs `call` (which returns -1 and sets errno on failure) again while it fails with EINTR.
template <class Call>
auto RetryOnEintr(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace platform::posix
