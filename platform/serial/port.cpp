#include "platform/serial/port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <utility>

#include "platform/posix/retry.h"
#include "platform/serial/device_map.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/port_error.h"
#include "platform/serial/terminal_device.h"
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
  const QString path = DeviceForPort(com_);
  // Only a serial terminal is opened at all; the device opened must be the one checked.
  const TerminalCheck checked = CheckTerminal(path);
  if (checked.error != 0) ThrowPortError(OpenFailure(checked.error), com_, checked.error);
  if (!checked.terminal) ThrowPortError(PortError::kNotPort, com_, 0, path);
  const QByteArray device = QFile::encodeName(path);
  fd_.Reset(posix::RetryOnEintr(
      [&] { return open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); }));
  if (!fd_.IsOpen()) ThrowPortError(OpenFailure(errno), com_, errno);
  const int fd = fd_.Get();
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != checked.device) {
    fd_.Reset();
    ThrowPortError(PortError::kNotPort, com_, 0, path);
  }

  if (posix::RetryOnEintr([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == -1) {
    const int error = errno;
    fd_.Reset();  // someone else's port: leave its lines and flags alone
    ThrowPortError(PortError::kCantOpen, com_, error);
  }
  const auto fail = [this](PortError error, int system_error, bool restore, bool drop_dtr = false) {
    ReleaseDevice(restore, drop_dtr);
    ThrowPortError(error, com_, system_error);
  };
  ioctl(fd, TIOCEXCL);  // best effort: root opens it anyway, the flock is what holds

  if (posix::RetryOnEintr([&] { return tcgetattr(fd, &original_); }) == -1)
    fail(PortError::kGetState, errno, false);
  const termios staged = StagedSettings(original_);
  if (posix::RetryOnEintr([&] { return tcsetattr(fd, TCSANOW, &staged); }) == -1)
    fail(PortError::kSetState, errno, true);
  termios applied{};
  if (posix::RetryOnEintr([&] { return tcgetattr(fd, &applied); }) == -1)
    fail(PortError::kGetState, errno, true);
  if (!SettingsTookEffect(staged, applied)) fail(PortError::kSetState, EINVAL, true);

  const int dtr = TIOCM_DTR;
  if (posix::RetryOnEintr([&] { return ioctl(fd, TIOCMBIS, &dtr); }) == -1 && !NoSuchLine(errno))
    fail(PortError::kSetLines, errno, true);

  int error = 0;
  events_ = EventThread::Start(
      fd, this,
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
  tcflush(fd_.Get(), TCOFLUSH);
  ReleaseDevice(true, true);
}

void Port::ReleaseDevice(bool restore, bool drop_dtr) {
  const int fd = fd_.Get();
  const int dtr = TIOCM_DTR;
  if (drop_dtr) ioctl(fd, TIOCMBIC, &dtr);
  if (restore) posix::RetryOnEintr([&] { return tcsetattr(fd, TCSANOW, &original_); });
  ioctl(fd, TIOCNXCL);
  flock(fd, LOCK_UN);
  fd_.Reset();
}

bool Port::WriteChar(char c) {
  if (!IsOpen()) return false;
  const auto deadline = tty::Clock::now() + kWriteLimit;
  if (tty::WriteByte(fd_.Get(), c, deadline)) {
    events_->NoteWrite();
    if (drain_wait_(fd_.Get(), deadline)) return true;
  }
  // Given up: what is still queued must not go out when CTS returns, nor be reported.
  tcflush(fd_.Get(), TCOFLUSH);
  events_->DiscardWrites();
  return false;
}

QByteArray Port::ReadAvailable() {
  if (!IsOpen()) return {};
  events_->NoteRead();
  QByteArray bytes = tty::ReadWaiting(fd_.Get());
  bytes.removeIf([](char c) { return c == '\0'; });
  return bytes;
}

void Port::SetEventHandler(std::function<void(Events)> handler) { handler_ = std::move(handler); }

void Port::SetDrainWait(DrainWait wait) { drain_wait_ = std::move(wait); }

}  // namespace platform::serial
