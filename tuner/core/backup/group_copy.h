// What a settings file keeps of a setting group: the modem's own values of the group's settings,
// exactly as the modem holds them, whatever the group's controls can show (a slider that stops
// at 20, a rate list without 33600). The backup takes them from the answers to the group's read;
// the restore sends them back in the shape of the group's write and compares the check read.
//
//   group               settings          its lines in the file
//   busy signal         S203 … S207       ATS203=040S204=070S205=030S206=045S207=004
//   transmit level      S91               ATS91=10
//   line adaptation     S215              ATS215=85
//   option registers    S216, S218|S17    ATS216=5S218=3
//   speed               +MS, S210         AT+MS=V90,1,300,33600,300,56000 and ATS210=3
//   tone dialing        S11               ATS11=95
//
// The limits are the modem's, not the controls': a register holds 0 to 255 (the busy signal's in
// the three digits the modem answers, the others in plain decimal); +MS holds one of the
// protocols the tuner knows, spelt in any case, and five numbers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>
#include <optional>

#include "platform/error.h"
#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace tuner {

// The values of a group's settings by name ("S91", "+MS"), as the file's lines write them. A
// copy read from an old file may lack a setting (a speed group saved without its symbol rate).
using CopiedValues = std::map<QByteArray, QByteArray>;

// Why an answer gives no copy of the group, in words for the report that quote the modem. A
// refusal (ERROR, or a value a register or a file cannot hold) comes in an answer of the
// modem's usual form, so a run may go on with the next group; any other answer is not one a
// modem gives, and a run stops there.
class AnswerError : public platform::Error {
 public:
  AnswerError(const QString& message, bool refusal) : platform::Error(message), refusal_(refusal) {}
  bool Refusal() const { return refusal_; }

 private:
  bool refusal_;
};

// Whether the modem's final result (OK or ERROR) to `query` is in the response buffer, after the
// query's echo.
bool AnswerComplete(const QByteArray& buffer, const QByteArray& query);

class GroupCopy {
 public:
  // `second_register`: the option registers' second, "S218" or "S17", as the firmware names it.
  GroupCopy(SettingGroup group, const QByteArray& second_register);

  // The group's values in the answer to its read, whose last query is `last_query`: nullopt
  // while the modem's final result to it has not arrived. Throws AnswerError otherwise when a
  // value cannot be taken.
  std::optional<CopiedValues> FromAnswer(const QByteArray& buffer,
                                         const QByteArray& last_query) const;

  // The file's lines for `values`, one per line of the group that they fill.
  QList<QByteArray> Lines(const CopiedValues& values) const;
  // Takes the values of one of the file's lines, written in upper case; throws platform::Error
  // with the reason for a line that is not one of the group's or holds a value the modem cannot.
  void TakeLine(const QByteArray& line, CopiedValues& values) const;
  // The values of a file's lines of the group, each taken as TakeLine does.
  CopiedValues FromLines(const QList<QByteArray>& lines) const;

  // What restoring `values` sends, without carriage returns, and the sending: the group's own
  // write with the file's values (the busy signal's sequence ending in ATZ, the others each line
  // handed to SendAndStore).
  QList<QByteArray> WriteCommands(const CopiedValues& values) const;
  void Write(CommandSession& session, const CopiedValues& values) const;

  // Whether `read` holds every value of `written`: the same numbers, the protocol in any case.
  bool Holds(const CopiedValues& read, const CopiedValues& written) const;

 private:
  struct Line {
    QList<QByteArray> settings;  // in the order they are assigned on the line
  };

  QByteArray RegisterText(int value) const;
  void TakeValue(const QByteArray& setting, const QByteArray& text, CopiedValues& values) const;

  SettingGroup group_;
  QList<Line> lines_;
};

}  // namespace tuner
