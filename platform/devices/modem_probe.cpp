#include "platform/devices/modem_probe.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/devices/port_access.h"
#include "platform/posix/lock_holder.h"
#include "platform/serial/device_map.h"
#include "platform/serial/port.h"
#include "platform/serial/port_error.h"

namespace platform::devices {
namespace {

using serial::Event;
using serial::Events;
using serial::PortError;
using serial::PortFailure;

// More than this without a result line is a device that talks on its own, not a modem.
constexpr qsizetype kMaxAnswer = 4096;

QList<QByteArray> Lines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  for (QByteArray line : QByteArray(bytes).replace('\n', '\r').split('\r')) {
    line = line.trimmed();
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

bool IsResult(const QByteArray& line) { return line == "OK" || line == "ERROR"; }

ProbeResult OpenFailed(const PortFailure& failure, const QString& device) {
  const int error = failure.SystemError();
  if (failure.Failure() == PortError::kNoDevice)
    return {ProbeOutcome::kNoDevice, {}, {}, QStringLiteral("нет устройства %1").arg(device)};
  if (failure.Failure() == PortError::kNotPort)
    return {ProbeOutcome::kNotPort,
            {},
            {},
            QStringLiteral("%1 — не последовательный порт, не открывался").arg(device)};
  if (error == EACCES || error == EPERM)
    return {ProbeOutcome::kNoAccess, {}, {}, NoAccessAdvice(device)};
  if (error == EWOULDBLOCK || error == EBUSY)
    return {ProbeOutcome::kBusy, {}, {}, BusyText(posix::HolderOf(device))};
  return {ProbeOutcome::kFailed, {}, {}, failure.Message()};
}

// One command and its answer on an open port.
class Exchange {
 public:
  explicit Exchange(serial::Port& port) : port_(port) {
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    port_.SetEventHandler([this](Events set) {
      if (set & Event::kRxChar) received_ += port_.ReadAvailable();
      if (set & Event::kLineError) line_error_ = true;
      if (Complete() || received_.size() > kMaxAnswer) loop_.quit();
    });
  }
  ~Exchange() { port_.SetEventHandler({}); }

  // Sends `command` and a carriage return, and waits for a result line, the deadline or a stop.
  // False when the port did not take the command.
  bool Run(const QByteArray& command, std::chrono::milliseconds deadline, std::stop_token stop) {
    received_.clear();
    command_ = command;
    for (const char c : command + '\r')
      if (stop.stop_requested() || !port_.WriteChar(c)) return false;
    received_ += port_.ReadAvailable();
    if (Complete()) return true;
    // Called in the thread that asks for the stop: the loop hears of it through its own queue.
    const std::stop_callback on_stop(stop, [this] {
      QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (stop.stop_requested()) return true;
    deadline_.start(deadline);
    loop_.exec();
    deadline_.stop();
    return true;
  }

  bool Complete() const {
    const QList<QByteArray> lines = Lines(received_);
    return std::any_of(lines.begin(), lines.end(), IsResult);
  }
  bool Answered(const QByteArray& result) const { return Lines(received_).contains(result); }
  const QByteArray& Received() const { return received_; }
  bool LineError() const { return line_error_; }

  // The answer lines: neither the echo of the command nor the result.
  QString AnswerText() const {
    QStringList answer;
    for (const QByteArray& line : Lines(received_))
      if (line != command_ && !IsResult(line)) answer << QString::fromLatin1(line);
    return answer.join(QLatin1Char(' '));
  }

 private:
  serial::Port& port_;
  QEventLoop loop_;
  QTimer deadline_;
  QByteArray received_;
  QByteArray command_;
  bool line_error_ = false;
};

}  // namespace

ProbeResult ProbeModem(int com, std::chrono::milliseconds answer_deadline, std::stop_token stop) {
  const ProbeResult cancelled{ProbeOutcome::kCancelled, {}, {}, {}};
  if (stop.stop_requested()) return cancelled;
  const QString device = serial::DeviceForPort(com);
  serial::Port port;
  port.SetPortNumber(com);
  try {
    port.Open();
  } catch (const PortFailure& failure) {
    return OpenFailed(failure, device);
  }
  port.ReadAvailable();  // whatever waited before we asked is no answer of ours

  Exchange exchange(port);
  const bool taken = exchange.Run("AT", answer_deadline, stop);
  if (stop.stop_requested()) return cancelled;
  if (!taken) return {ProbeOutcome::kFailed, {}, {}, QStringLiteral("порт не принимает данные")};
  if (!exchange.Answered("OK")) {
    if (exchange.Received().size() > kMaxAnswer)
      return {ProbeOutcome::kNotModem, {}, {}, QStringLiteral("шлёт поток данных, не модем")};
    if (!exchange.Received().isEmpty())
      return {ProbeOutcome::kNotModem, {}, {}, QStringLiteral("отвечает не как модем")};
    if (exchange.LineError())
      return {ProbeOutcome::kFailed, {}, {}, QStringLiteral("линия оборвалась")};
    return {ProbeOutcome::kSilent, {}, {}, QStringLiteral("не отвечает")};
  }

  ProbeResult result{ProbeOutcome::kModem, {}, {}, {}};
  // A modem that cannot say what it is still is one: it is installed under its port's name.
  const bool identified = exchange.Run("ATI3", answer_deadline, stop) && exchange.Answered("OK");
  if (stop.stop_requested()) return cancelled;
  if (identified) {
    result.identification_bytes = exchange.Received();
    result.identification_text = exchange.AnswerText();
  }
  return result;
}

}  // namespace platform::devices
