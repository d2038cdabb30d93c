// The message an operation fails with, for tests that compare it.
#pragma once

#include <QString>
#include <functional>

#include "platform/error.h"

namespace test_support {

// The message of the platform::Error that `call` throws; empty when it throws none.
inline QString ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::Error& e) {
    return e.Message();
  }
  return {};
}

}  // namespace test_support
