#include "tuner/core/session/command_session.h"

#include <exception>
#include <utility>

#include "tuner/core/session/str_to_int.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

constexpr int kCharDelayMs = 50;

}  // namespace

CommandSession::CommandSession(SessionObserver& observer)
    : observer_(observer),
      port_(std::make_unique<platform::serial::Port>()),
      modem_(*port_, [this](const QString& line) { observer_.OnResultLine(line); }) {
  port_->SetEventHandler([this](platform::serial::Events events) {
    // The port's event thread goes on waiting whatever happened here.
    try {
      HandlePortEvents(events);
    } catch (const std::exception& error) {
      observer_.OnEventError(QString::fromUtf8(error.what()));
    } catch (...) {
      observer_.OnEventError(QStringLiteral("Unknown error"));
    }
  });
}

CommandSession::~CommandSession() { Shutdown(); }

void CommandSession::StartTrace(const QString& path) {
  trace_ = std::make_unique<DialogueTrace>(
      path, [this](const QString& message) { observer_.OnTraceFailed(message); });
  if (!trace_->IsOn()) {
    trace_.reset();
    modem_.SetSentObserver({});
    return;
  }
  modem_.SetSentObserver([this](const QByteArray& sent, DialogueTrace::Clock::time_point first) {
    trace_->Record(TraceDirection::kSend, static_cast<int>(request_kind_), sent, first);
  });
}

CommandSession::Parser CommandSession::SetParser(const request::Read& read, Parser parser) {
  for (Row& row : dispatch_) {
    if (row.read.kind != read.kind) continue;
    row.read = read;
    return std::exchange(row.parser, std::move(parser));
  }
  dispatch_.push_back({read, std::move(parser)});
  return {};
}

int CommandSession::PortNumberForRequest(bool check_path) {
  if (check_path && ReadSetting(kPath).isEmpty()) observer_.OnNoModemStored();
  const QString port = ReadSetting(kPort);
  if (port.isEmpty()) observer_.OnNoModemStored();
  return StrToInt(port);
}

void CommandSession::BeginRequest(request::Kind kind) {
  port_->SetPortNumber(PortNumberForRequest(true));
  port_->Open();
  request_kind_ = kind;
  // The modem component has nothing of its own to cancel here: the tuner never has it
  // initialise, dial or answer, so it never waits for a result.
  buffer_.clear();
}

void CommandSession::BeginRead(request::Kind kind, const QList<QByteArray>& queries) {
  BeginRequest(kind);
  SendCommand("ATE1\r");
  for (const QByteArray& query : queries) SendCommand(query + '\r');
}

void CommandSession::SendCommand(const QByteArray& text) {
  modem_.SetCharDelay(kCharDelayMs);
  modem_.Send(text);
}

void CommandSession::SendAndStore(const QByteArray& command) {
  port_->SetPortNumber(PortNumberForRequest(false));
  port_->Open();
  request_kind_ = request::kNone;
  buffer_.clear();
  SendCommand(command + '\r');
  SendCommand(kStoreCommand + QByteArray("\r"));
}

EchoValue CommandSession::ValueAfterEcho(const QByteArray& echo) const {
  return tuner::ValueAfterEcho(buffer_, echo);
}

void CommandSession::EndRequest() {
  buffer_.clear();
  request_kind_ = request::kNone;
}

void CommandSession::OnReceived(const QByteArray& bytes) {
  for (char c : bytes) {
    if (c != '\r' && c != '\n' && buffer_.size() < kMaxBuffer) buffer_.append(c);
  }
}

void CommandSession::OnTransmitEmpty() {
  // Every row looks at the buffer as it is now: a parser that ended its request leaves an empty
  // buffer and kind 0 behind, so at most one parser completes per event.
  for (const Row& row : dispatch_) {
    if (buffer_.size() > row.read.threshold && request_kind_ == row.read.kind && row.parser)
      row.parser(buffer_);
  }
}

void CommandSession::HandlePortEvents(platform::serial::Events events) {
  using platform::serial::Event;
  if (events.testFlag(Event::kRxChar)) {
    const QByteArray bytes = port_->ReadAvailable();
    if (trace_) trace_->Record(TraceDirection::kReceive, static_cast<int>(request_kind_), bytes);
    modem_.Receive(bytes);
    OnReceived(bytes);
  }
  // A line error needs no clearing on this port layer: reads and writes go on.
  if (events.testFlag(Event::kTxEmpty)) OnTransmitEmpty();
}

void CommandSession::Shutdown() { port_->Close(); }

void SendAndStoreEach(CommandSession& session, const QList<QByteArray>& commands) {
  for (const QByteArray& command : commands) session.SendAndStore(command);
}

QList<QByteArray> StoringSequence(const QList<QByteArray>& commands) {
  QList<QByteArray> sequence;
  for (const QByteArray& command : commands) sequence << command << CommandSession::kStoreCommand;
  return sequence;
}

}  // namespace tuner
