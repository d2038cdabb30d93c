// The modem component on the port: sends command text at its character pace and watches the
// received lines for result codes, which it reports as lines for the event log.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

#include "platform/serial/port.h"
#include "tuner/core/session/result_codes.h"

namespace tuner {

class ModemComponent {
 public:
  // Told of each result line that the event log records ("No Carrier.").
  using LogObserver = std::function<void(const QString& line)>;

  ModemComponent(platform::serial::Port& port, LogObserver log);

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

 private:
  void Log(const ResultLine& result);

  platform::serial::Port& port_;
  LogObserver log_;
  ResultCodeRecognizer recognizer_;
  int char_delay_ms_ = 0;
  SentObserver sent_observer_;
};

}  // namespace tuner
