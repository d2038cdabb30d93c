// The modem component on the port: sends command text at its character pace and watches the
// received lines for result codes, which it records in the event log.
#pragma once

#include <QByteArray>
#include <QPlainTextEdit>
#include <chrono>
#include <functional>

#include "platform/serial/port.h"
#include "tuner/session/result_codes.h"

namespace tuner {

class ModemComponent {
 public:
  // The event log keeps the latest lines only: a line that sends CONNECT without end must not
  // fill the memory with a log that nobody reads.
  static constexpr int kMaxLogLines = 1000;

  // Bounds `event_log` to kMaxLogLines.
  ModemComponent(platform::serial::Port& port, QPlainTextEdit* event_log);

  // The pause after every character, in milliseconds.
  void SetCharDelay(int ms) { char_delay_ms_ = ms; }
  int CharDelay() const { return char_delay_ms_; }

  // Sends `text` (caret notation read first) one character at a time; after each character the
  // calling thread waits until more than CharDelay() ms have passed on the monotonic clock,
  // handling no events. Throws "TVaModem: error writing to comm." when a character does not
  // leave within the port's time limit; the rest is not sent.
  void Send(const QByteArray& text);

  // Told of what each Send() put on the line, when its first character left, also when a
  // character then fails to leave (the dialogue trace).
  using SentObserver =
      std::function<void(const QByteArray& sent, std::chrono::steady_clock::time_point first)>;
  void SetSentObserver(SentObserver observer) { sent_observer_ = std::move(observer); }

  // Received bytes, for result-code recognition.
  void Receive(const QByteArray& bytes);

  // Stops whatever the component waited for and returns it to idle.
  void Cancel();

 private:
  void Log(const ResultLine& result);

  platform::serial::Port& port_;
  QPlainTextEdit* event_log_;
  ResultCodeRecognizer recognizer_;
  int char_delay_ms_ = 0;
  SentObserver sent_observer_;
};

}  // namespace tuner
