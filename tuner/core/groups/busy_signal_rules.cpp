/*
 * Carries the five cadence registers as text between the modem, the edit boxes and the settings
 * file. Registers() fixes the order, and its index is also the index into Values::texts, so each
 * loop pairs a name with its text by position. Text from the modem or the user passes through
 * unchanged, while text from a file line is checked and reformatted.
 */
#include "tuner/core/groups/busy_signal_rules.h"

#include "platform/text/code_page.h"
#include "tuner/core/groups/assignment_line.h"

namespace tuner {
namespace {

constexpr int kMaxRegisterValue = 255;

QByteArray Query(const QByteArray& name) { return "AT" + name + '?'; }

}  // namespace

const std::array<QByteArray, 5>& BusySignalRules::Registers() {
  static const std::array<QByteArray, 5> kRegisters = {"S203", "S204", "S205", "S206", "S207"};
  return kRegisters;
}

QList<QByteArray> BusySignalRules::ReadQueries() const {
  QList<QByteArray> queries;
  for (const QByteArray& name : Registers()) queries << Query(name);
  return queries;
}

bool BusySignalRules::Parse(const QByteArray& buffer, Values& values) const {
  // Filled apart from the caller's values, so a conversion error on a later register leaves those
  // untouched.
  Values read;
  for (size_t i = 0; i < Registers().size(); ++i)
    read.texts[i] = ValueAfterEcho(buffer, Query(Registers()[i])).text;
  values = read;
  return true;
}

QList<QByteArray> BusySignalRules::WriteCommands(const Values& values) const {
  QList<QByteArray> commands;
  // The values go out exactly as typed; the modem judges them.
  for (size_t i = 0; i < Registers().size(); ++i)
    commands << "AT" + Registers()[i] + '=' + platform::text::ToCp1251(values.texts[i]);
  // The store has to come before ATZ, because the reset reloads a stored profile and would drop
  // assignments that were not saved.
  commands << "AT&w&w0&w1"
           << "ATZ";
  return commands;
}

void BusySignalRules::Write(CommandSession& session, const Values& values) const {
  // The request begins before the check for empty texts, so it has begun even when the method
  // returns without sending a command.
  session.BeginRequest(request::kBusySignalWrite);
  for (const QString& text : values.texts)
    if (text.isEmpty()) return;
  for (const QByteArray& command : WriteCommands(values)) session.SendCommand(command + '\r');
  session.SetRequestKind(request::kBusySignalWrite);
}

QString BusySignalRules::AppendText(const Values& values) const {
  QString text;
  // Nothing separates the assignments: the text runs S203=040S204=070 and so on, without the AT
  // that Lines puts in front.
  for (size_t i = 0; i < Registers().size(); ++i)
    text += QString::fromLatin1(Registers()[i]) + QLatin1Char('=') + values.texts[i];
  return text;
}

QList<QByteArray> BusySignalRules::Lines(const Values& values) const {
  QByteArray line = "AT";
  for (size_t i = 0; i < Registers().size(); ++i)
    line += Registers()[i] + '=' + values.texts[i].toUtf8();
  return {line};
}

void BusySignalRules::ApplyLine(const QByteArray& line, Values& values) const {
  const QList<QByteArray> texts = AssignedValues(line, {Registers().begin(), Registers().end()});
  Values read;
  for (size_t i = 0; i < Registers().size(); ++i) {
    const int value = RegisterValueInRange(Registers()[i], texts[static_cast<qsizetype>(i)], 0,
                                           kMaxRegisterValue);
    // Padded with zeros to three digits, so 40 and 040 in a file both become "040".
    read.texts[i] = QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
  }
  values = read;
}

}  // namespace tuner
