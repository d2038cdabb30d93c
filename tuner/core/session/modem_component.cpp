#include "tuner/core/session/modem_component.h"

#include <time.h>

#include <cerrno>

#include "platform/error.h"
#include "tuner/core/session/caret_notation.h"

namespace tuner {
namespace {

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

// Sleeps until more than `ms` milliseconds have passed since `start`. Sleeping, not spinning:
// the window thread must not burn a core for the length of an operation.
void PauseAfter(const timespec& start, int ms) {
  timespec deadline = start;
  deadline.tv_nsec +=
      static_cast<long>(ms) * 1000000L + 1000L;  // "more than": one microsecond past
  deadline.tv_sec += deadline.tv_nsec / 1000000000L;
  deadline.tv_nsec %= 1000000000L;
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

ModemComponent::ModemComponent(platform::serial::Port& port, LogObserver log)
    : port_(port), log_(std::move(log)) {}

void ModemComponent::Send(const QByteArray& text) {
  QByteArray sent;
  std::chrono::steady_clock::time_point first;
  const auto tell = [&] {
    if (sent_observer_ && !sent.isEmpty()) sent_observer_(sent, first);
  };
  for (char c : FromCaretNotation(text)) {
    if (sent.isEmpty()) first = std::chrono::steady_clock::now();
    if (!port_.WriteChar(c)) {
      tell();
      throw platform::Error(QStringLiteral("TVaModem: error writing to comm."));
    }
    sent.append(c);
    PauseAfter(Now(), char_delay_ms_);
  }
  tell();
}

void ModemComponent::Receive(const QByteArray& bytes) {
  for (const ResultLine& result : recognizer_.Feed(bytes)) Log(result);
}

void ModemComponent::Log(const ResultLine& result) {
  QString line;
  switch (result.code) {
    case ResultCode::kNoDialTone:
      line = QStringLiteral("No dialtone");
      break;
    case ResultCode::kVoice:
      line = QStringLiteral("Voice line");
      break;
    case ResultCode::kConnect:
      line = QStringLiteral("Connect: ") + QString::fromLatin1(result.line);
      break;
    case ResultCode::kNoCarrier:
      line = QStringLiteral("No Carrier.");
      break;
    default:
      return;  // recognised, but the component only reports these while it dials
  }
  if (log_) log_(line);
}

}  // namespace tuner
