// Busy-signal cadence: registers S203 to S207, kept as text exactly as typed or as the modem
// answered them (leading zeros kept). The group never judges the values; the modem does.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "tuner/core/session/command_session.h"

namespace tuner {

struct BusySignalValues {
  std::array<QString, 5> texts;  // S203 to S207
};

class BusySignalRules {
 public:
  using Values = BusySignalValues;

  // S203 to S207 in the order of every command sequence and every text the group builds.
  static const std::array<QByteArray, 5>& Registers();

  QList<QByteArray> ReadQueries() const;
  Values Initial() const { return {}; }

  // The read's answer: the three characters after each echo. All five are converted before any
  // is taken; the first that is not a number throws the conversion error. Always complete.
  bool Parse(const QByteArray& buffer, Values& values) const;

  // "Записать": begins the write request, and sends nothing when a value is empty; else the five
  // assignments as they stand, the store into both profiles and the modem's reset, and the write
  // request set again after them.
  void Write(CommandSession& session, const Values& values) const;
  // What Write sends, without the carriage returns.
  QList<QByteArray> WriteCommands(const Values& values) const;
  // "В строку": S203=…S207=… with the values as they stand.
  QString AppendText(const Values& values) const;

  // The settings file's line, the five assignments in one command:
  // ATS203=040S204=070S205=030S206=045S207=004.
  QList<QByteArray> Lines(const Values& values) const;
  // Takes the values of such a line: each 0 to 255, kept in the modem's own three-digit form.
  // Throws the reason for any other line.
  void ApplyLine(const QByteArray& line, Values& values) const;
};

}  // namespace tuner
