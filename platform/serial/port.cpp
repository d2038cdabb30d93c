#include "platform/serial/port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

#include "platform/serial/device_map.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/port_error.h"
#include "platform/serial/tty_io.h"

namespace platform::serial {

namespace {

constexpr auto kWriteLimit = std::chrono::milliseconds(1000);

// A modem-line ioctl that the driver does not have is "no such line".
bool NoSuchLine(int error) { return error == ENOTTY || error == EINVAL; }

}  // namespace

Port::Port(QObject* parent) : QObject(parent), drain_wait_(tty::WaitDrained) {}

Port::~Port() { Close(); }

void Port::SetPortNumber(int com) {
  if (IsOpen() && com != com_) ThrowPortError(PortError::kPortIsOpen, com_);
  com_ = com;
}

void Port::Open() {
  if (IsOpen()) return;
  const QByteArray device = DeviceForPort(com_).toLocal8Bit();
  fd_ = tty::RetryOnEintr(
      [&] { return open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
  if (fd_ == -1) ThrowPortError(OpenFailure(errno), com_, errno);

  if (tty::RetryOnEintr([&] { return flock(fd_, LOCK_EX | LOCK_NB); }) == -1) {
    const int error = errno;
    close(std::exchange(fd_, -1));  // someone else's port: leave its lines and flags alone
    ThrowPortError(PortError::kCantOpen, com_, error);
  }
  const auto fail = [this](PortError error, int system_error, bool restore, bool drop_dtr = false) {
    ReleaseDevice(restore, drop_dtr);
    ThrowPortError(error, com_, system_error);
  };
  ioctl(fd_, TIOCEXCL);  // best effort: root opens it anyway, the flock is what holds

  if (tty::RetryOnEintr([&] { return tcgetattr(fd_, &original_); }) == -1)
    fail(PortError::kGetState, errno, false);
  const termios staged = StagedSettings(original_);
  if (tty::RetryOnEintr([&] { return tcsetattr(fd_, TCSANOW, &staged); }) == -1)
    fail(PortError::kSetState, errno, true);
  termios applied{};
  if (tty::RetryOnEintr([&] { return tcgetattr(fd_, &applied); }) == -1)
    fail(PortError::kGetState, errno, true);
  if (!SettingsTookEffect(staged, applied)) fail(PortError::kSetState, EINVAL, true);

  const int dtr = TIOCM_DTR;
  if (tty::RetryOnEintr([&] { return ioctl(fd_, TIOCMBIS, &dtr); }) == -1 && !NoSuchLine(errno))
    fail(PortError::kSetLines, errno, true);

  int error = 0;
  events_ = EventThread::Start(
      fd_, this,
      [this](Events set) {
        if (set.testFlag(Event::kLost)) Close();
        const auto handler = handler_;  // a copy: the handler may replace itself
        if (handler) handler(set);
      },
      &error);
  if (!events_) fail(PortError::kStartEvents, error, true, true);
}

void Port::Close() {
  if (!IsOpen()) return;
  events_.reset();
  // Output still queued is dropped: restoring the settings or closing could otherwise wait for
  // a CTS that never comes.
  tcflush(fd_, TCOFLUSH);
  ReleaseDevice(true, true);
}

void Port::ReleaseDevice(bool restore, bool drop_dtr) {
  const int dtr = TIOCM_DTR;
  if (drop_dtr) ioctl(fd_, TIOCMBIC, &dtr);
  if (restore) tty::RetryOnEintr([&] { return tcsetattr(fd_, TCSANOW, &original_); });
  ioctl(fd_, TIOCNXCL);
  flock(fd_, LOCK_UN);
  close(fd_);  // not retried: on Linux the descriptor is gone even after EINTR
  fd_ = -1;
}

bool Port::WriteChar(char c) {
  if (!IsOpen()) return false;
  const auto deadline = tty::Clock::now() + kWriteLimit;
  if (tty::WriteByte(fd_, c, deadline)) {
    events_->NoteWrite();
    if (drain_wait_(fd_, deadline)) return true;
  }
  // Given up: what is still queued must not go out when CTS returns, nor be reported.
  tcflush(fd_, TCOFLUSH);
  events_->DiscardWrites();
  return false;
}

QByteArray Port::ReadAvailable() {
  if (!IsOpen()) return {};
  events_->NoteRead();
  QByteArray bytes = tty::ReadWaiting(fd_);
  bytes.removeIf([](char c) { return c == '\0'; });
  return bytes;
}

void Port::SetEventHandler(std::function<void(Events)> handler) { handler_ = std::move(handler); }

void Port::SetDrainWait(DrainWait wait) { drain_wait_ = std::move(wait); }

}  // namespace platform::serial
