// The option registers: S216 and a second register, S218 or S17 as the firmware names it, each as
// eight bits.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "tuner/core/session/command_session.h"

namespace tuner {

// The two registers as their check boxes hold them, bit 0 first: 0 to 255 each.
struct OptionRegisterValues {
  int first = 0;   // S216
  int second = 0;  // S218 or S17
};

class OptionRegistersRules {
 public:
  using Values = OptionRegisterValues;

  // `second_register` is the second register's name, "S218" or "S17", used letter for letter in
  // the query, the write and the append.
  explicit OptionRegistersRules(QByteArray second_register)
      : second_register_(std::move(second_register)) {}

  QList<QByteArray> ReadQueries() const;
  Values Initial() const { return {}; }

  // Both answers are converted before either value is taken. A missing echo reads from near the
  // buffer's start, by the session's rule; anything but three digits throws the conversion error.
  // A value above 255 is taken as its check boxes would show it (CheckedBits). Always complete.
  bool Parse(const QByteArray& buffer, Values& values) const;

  // "S216=<value><second>=<value>", shared by the write and the append.
  QByteArray Assignments(const Values& values) const;
  // What "Записать" hands to SendAndStore: ATS216=5S218=3. It is the settings file's line too.
  QList<QByteArray> Lines(const Values& values) const { return {"AT" + Assignments(values)}; }
  // "Записать", and what it puts on the line.
  void Write(CommandSession& session, const Values& values) const {
    SendAndStoreEach(session, Lines(values));
  }
  QList<QByteArray> WriteCommands(const Values& values) const {
    return StoringSequence(Lines(values));
  }
  // "В строку".
  QString AppendText(const Values& values) const;

  // Takes both values from such a line naming this rule's second register; 0 to 255 each. Throws
  // the reason for any other line.
  void ApplyLine(const QByteArray& line, Values& values) const;

 private:
  QByteArray Query(const QByteArray& name) const { return "AT" + name + '?'; }

  QByteArray second_register_;
};

}  // namespace tuner
