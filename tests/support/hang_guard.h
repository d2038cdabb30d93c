// For calls that a fault would leave blocked for ever (an open(2) of a FIFO, a wait for a lock):
// the call runs in a thread of its own, and the test hears within a time limit whether it came
// back, instead of hanging until ctest kills it. No speed is measured: the limit is generous.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace test_support {

// Runs `call` and tells whether it returned within `limit`. When it did not, `release` runs (it
// should end the block: open the FIFO's other end, drop the lock) and the call is waited for, so
// that nothing of it outlives the test.
inline bool ReturnsWithin(std::chrono::milliseconds limit, const std::function<void()>& call,
                          const std::function<void()>& release = {}) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread thread(std::move(task));
  const bool in_time = done.wait_for(limit) == std::future_status::ready;
  if (!in_time && release) release();
  thread.join();
  done.get();  // an exception of the call reaches the test
  return in_time;
}

}  // namespace test_support
