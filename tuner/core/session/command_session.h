// The modem command session: one request at a time, without waiting for answers.
//
// An operation calls BeginRequest with its request kind (a read: BeginRead, which also sends echo
// on and its queries), sends its commands with SendCommand at 50 ms per character (the window
// thread does nothing else meanwhile) and returns. The port's
// events are handled afterwards in the window thread, in the order the port layer hands them
// over: received bytes go to the result-code recognizer and then into the response buffer
// (carriage returns and line feeds dropped); a transmit-empty event then runs the dispatcher,
// which hands the buffer to the parser of the pending kind once the buffer is long enough.
//
// Why a parser sees the answers to the operation's last command: while SendCommand sends, the
// window thread handles no events, so the port's event thread waits with its set; the set it
// delivers after the operation has returned reports every byte that arrived by then (the port
// layer takes the transmit-empty state before the received state), and the handler reads them
// all before it dispatches. Answers that come later still than that are appended but parsed only
// at a later transmit-empty event, if any. The same rule is why the session shows nothing itself:
// it tells its observer, and the window says what must be said once the operation has returned,
// since a box's own event loop would hand the port's events over between two commands.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/serial/event_thread.h"
#include "platform/serial/port.h"
#include "tuner/core/session/dialogue_trace.h"
#include "tuner/core/session/modem_component.h"
#include "tuner/core/session/request.h"
#include "tuner/core/session/value_after_echo.h"

namespace tuner {

// What the session has to tell the window.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  // A result line for the modem event log ("No Carrier.").
  virtual void OnResultLine(const QString& line) = 0;
  // An operation started while the store names no modem (`path` or `port` empty); it goes on.
  virtual void OnNoModemStored() = 0;
  // The dialogue trace could not be opened or written and is off from now on.
  virtual void OnTraceFailed(const QString& message) = 0;
  // Handling the port's events failed: a parser's conversion error, say.
  virtual void OnEventError(const QString& message) = 0;
};

class CommandSession {
 public:
  using Parser = std::function<void(const QByteArray& buffer)>;

  // What SendAndStore sends after its command: the active settings stored into both profiles.
  static constexpr char kStoreCommand[] = "at&w&w0&w1";

  // A flood of bytes (a noisy line, a broken adapter) with no request to end it must not grow the
  // response buffer without bound. The longest real exchange is well under 200 characters, and
  // parsers look at the first occurrence of their echoes, so nothing they need lies beyond this.
  static constexpr qsizetype kMaxBuffer = 64 * 1024;

  explicit CommandSession(SessionObserver& observer);
  // Closes the port.
  ~CommandSession();

  // Records the dialogue with the modem in `path` from now on (see DialogueTrace); an empty path
  // records nothing. A path that cannot be opened is reported, and the session goes on.
  void StartTrace(const QString& path);

  // Plugs the parser of a read into the dispatcher and returns the one it replaces for that
  // kind (none the first time). A kind without a parser is never dispatched.
  Parser SetParser(const request::Read& read, Parser parser);

  void BeginRequest(request::Kind kind);
  // Every read: BeginRequest, then "ATE1" (so that the answers come after their echoes) and each
  // query (without its carriage return) in order.
  void BeginRead(request::Kind kind, const QList<QByteArray>& queries);
  void SendCommand(const QByteArray& text);
  void SendAndStore(const QByteArray& command);
  EchoValue ValueAfterEcho(const QByteArray& echo) const;
  void EndRequest();
  void SetRequestKind(request::Kind kind) { request_kind_ = kind; }

  // The port's events, as the window thread handles them.
  void OnReceived(const QByteArray& bytes);
  void OnTransmitEmpty();

  request::Kind RequestKind() const { return request_kind_; }
  const QByteArray& Buffer() const { return buffer_; }
  platform::serial::Port& Port() { return *port_; }
  ModemComponent& Modem() { return modem_; }

  // The port closed, as before the program ends.
  void Shutdown();

 private:
  struct Row {
    request::Read read;
    Parser parser;
  };

  int PortNumberForRequest(bool check_path);
  void HandlePortEvents(platform::serial::Events events);

  SessionObserver& observer_;
  std::unique_ptr<platform::serial::Port> port_;
  ModemComponent modem_;
  request::Kind request_kind_ = request::kNone;
  QByteArray buffer_;
  std::vector<Row> dispatch_;
  std::unique_ptr<DialogueTrace> trace_;
};

// Hands each command to SendAndStore, in order: the write of every group but the busy signal's.
void SendAndStoreEach(CommandSession& session, const QList<QByteArray>& commands);
// What SendAndStoreEach puts on the line: each command followed by the store command, without
// their carriage returns.
QList<QByteArray> StoringSequence(const QList<QByteArray>& commands);

}  // namespace tuner
