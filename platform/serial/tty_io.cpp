/*
 * Queries, writes and reads an open terminal in short steps, looping up to a steady-clock deadline
 * where a step must be repeated. The descriptor has to be in O_NONBLOCK mode, or a write could
 * wait past its deadline. WriteByte ends once the output queue has the byte; WaitDrained then
 * watches it leave.
 */
#include "platform/serial/tty_io.h"

#include "platform/posix/retry.h"

#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace platform::serial::tty {

namespace {

// Rounded up, so 0.3 ms left gives 1 and WriteByte still polls; only a deadline that has been
// reached gives 0.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

bool HungUp(int fd) {
  // No events are requested: poll reports these three conditions regardless.
  pollfd line{fd, 0, 0};
  return posix::RetryOnEintr([&] { return poll(&line, 1, 0); }) == 1 &&
         (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int BytesWaiting(int fd) {
  int count = 0;
  if (posix::RetryOnEintr([&] { return ioctl(fd, FIONREAD, &count); }) == -1) return 0;
  return count;
}

bool OutputDrained(int fd) {
  int queued = 0;
  if (posix::RetryOnEintr([&] { return ioctl(fd, TIOCOUTQ, &queued); }) == 0 && queued > 0)
    return false;
  // With the queue empty, the last character may still be in the transmitter, which TIOCSER_TEMT
  // tells.
  unsigned int lsr = 0;
  if (posix::RetryOnEintr([&] { return ioctl(fd, TIOCSERGETLSR, &lsr); }) == 0)
    return (lsr & TIOCSER_TEMT) != 0;
  return true;
}

std::optional<std::uint64_t> LineErrorCount(int fd) {
  serial_icounter_struct counters{};
  if (posix::RetryOnEintr([&] { return ioctl(fd, TIOCGICOUNT, &counters); }) == -1)
    return std::nullopt;
  return std::uint64_t(counters.frame) + std::uint64_t(counters.overrun) +
         std::uint64_t(counters.parity) + std::uint64_t(counters.brk) +
         std::uint64_t(counters.buf_overrun);
}

bool WriteByte(int fd, char c, Clock::time_point deadline) {
  for (;;) {
    const ssize_t written = posix::RetryOnEintr([&] { return write(fd, &c, 1); });
    if (written == 1) return true;
    if (written == -1 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    // Checked after the write, so a deadline already passed still allows one attempt, and a poll
    // that times out is followed by a last one.
    const int wait_ms = MillisecondsUntil(deadline);
    if (wait_ms == 0) return false;
    pollfd room{fd, POLLOUT, 0};
    if (posix::RetryOnEintr([&] { return poll(&room, 1, wait_ms); }) == -1) return false;
  }
}

bool WaitDrained(int fd, Clock::time_point deadline) {
  // No tcdrain: it has no time limit, and a line whose CTS stays low would hold it forever.
  for (;;) {
    if (OutputDrained(fd)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

QByteArray ReadWaiting(int fd) {
  QByteArray result;
  char chunk[4096];
  for (;;) {
    const ssize_t got = posix::RetryOnEintr([&] { return read(fd, chunk, sizeof chunk); });
    // A short read does not end the loop; 0 or an error, such as EAGAIN on an empty queue, does.
    if (got <= 0) return result;
    result.append(chunk, got);
  }
}

}  // namespace platform::serial::tty
