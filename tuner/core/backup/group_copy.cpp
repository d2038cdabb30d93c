/*
 * Carries a group's values between the modem's answers, the file's lines and the commands that
 * write them. The constructor lays out the group's lines, and reading, printing and parsing follow
 * that layout. A backup goes through FromAnswer and Lines; a restore goes through FromLines and
 * Write, then FromAnswer again for the check read, which Holds compares with what was written.
 * Answers and file lines are brought to one form by MsValue and RegisterText, so the values in a
 * CopiedValues look alike wherever they came from.
 */
#include "tuner/core/backup/group_copy.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "tuner/core/groups/assignment_line.h"
#include "tuner/core/groups/busy_signal_rules.h"
#include "tuner/core/groups/speed_rules.h"

namespace tuner {
namespace {

const QByteArray kModulation = "+MS";
const QByteArray kReplyPrefix = "+MS:";
constexpr int kMaxRegisterValue = 255;
// Six digits also keep toInt() from overflowing: the largest number let through is 999999.
constexpr qsizetype kMaxNumberDigits = 6;  // 56000 and more, never a run of digits without end
constexpr qsizetype kMaxQuoted = 40;

// Stricter than toInt(), which would take a sign or spaces around the number; empty text is
// refused too.
bool AllDigits(const QByteArray& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the modem sent, quoted for the report; a flood of noise is cut short.
QString Quoted(const QByteArray& text) {
  // The cut is made on bytes, one to a character in this code page, so it cannot split a
  // character.
  QString quoted = platform::text::FromCp1251(text.left(kMaxQuoted));
  if (text.size() > kMaxQuoted) quoted += u'…';
  return QStringLiteral("«%1»").arg(quoted);
}

// What the modem said to `query` in the response buffer, where echoes and answers run together:
// the text between the query's echo and the final result that follows it.
struct Answer {
  // kNoEcho: the query is not in the buffer. kOpen: its echo is there, but no final result after
  // it. Only kDone fills `text` and `error`.
  enum class State { kNoEcho, kOpen, kDone };
  State state = State::kNoEcho;
  QByteArray text;
  bool error = false;  // the final result is ERROR
};

// For "ATS91?010OKATS11?095OK" and the query "ATS91?", the echo ends at 6 and the first OK is at
// 9, so the text is "010".
Answer AnswerTo(const QByteArray& buffer, const QByteArray& query) {
  const qsizetype echo = buffer.indexOf(query);
  if (echo < 0) return {};
  const qsizetype start = echo + query.size();
  const qsizetype ok = buffer.indexOf("OK", start);
  const qsizetype error = buffer.indexOf("ERROR", start);
  if (ok < 0 && error < 0) return {Answer::State::kOpen, {}, false};
  // The earlier result belongs to this query, the later one to a query after it. In
  // "ATS91?ERRORATS11?095OK" ERROR stands at 6 and OK at 20, so S91 was refused although an OK
  // follows.
  const bool refused = error >= 0 && (ok < 0 || error < ok);
  const qsizetype end = refused ? error : ok;
  return {Answer::State::kDone, buffer.mid(start, end - start), refused};
}

// The +MS value as the file keeps it, from its six fields: the protocol as spelt, then the
// numbers in plain decimal. Throws the reason.
QByteArray MsValue(const QList<QByteArray>& fields) {
  if (fields.size() != SpeedRules::kMsFields)
    throw platform::Error(QStringLiteral("+MS: ожидается %1 значений через запятую, а не %2")
                              .arg(SpeedRules::kMsFields)
                              .arg(fields.size()));
  const QByteArray protocol = fields[0].trimmed();
  // The protocols the tuner offers, in any case: a modem spells V.32bis as V32B or V32b.
  const QStringList& known = SpeedRules::ProtocolNames();
  if (!known.contains(QString::fromLatin1(protocol), Qt::CaseInsensitive))
    throw platform::Error(QStringLiteral("+MS: протокол %1 не из известных тюнеру: %2")
                              .arg(Quoted(protocol), known.join(QStringLiteral(", ")).toUpper()));
  QByteArray value = protocol;
  for (qsizetype i = 1; i < SpeedRules::kMsFields; ++i) {
    // Spaces around a field are allowed, but an empty field is not a number.
    const QByteArray number = fields[i].trimmed();
    if (!AllDigits(number) || number.size() > kMaxNumberDigits)
      throw platform::Error(
          QStringLiteral("+MS: %1 на месте %2 — не число").arg(Quoted(number)).arg(i + 1));
    // Going through a number drops leading zeros: "0300" is kept as "300". Only the form is
    // checked here, not whether the modem supports the speed.
    value += ',' + QByteArray::number(number.toInt());
  }
  return value;
}

// Two values of one setting, told equal as the modem would take them.
bool SameValue(const QByteArray& setting, const QByteArray& a, const QByteArray& b) {
  // Registers are compared as numbers, so "040" equals "40".
  if (setting != kModulation) return a.toInt() == b.toInt();
  const QList<QByteArray> left = a.split(',');
  const QList<QByteArray> right = b.split(',');
  if (left.size() != right.size() || left.isEmpty()) return false;
  if (left[0].toUpper() != right[0].toUpper()) return false;
  for (qsizetype i = 1; i < left.size(); ++i)
    if (left[i].toInt() != right[i].toInt()) return false;
  return true;
}

// The busy signal's values as its boxes would hold them; its copy always holds all five.
BusySignalValues BusyTexts(const CopiedValues& values) {
  BusySignalValues texts;
  for (size_t i = 0; i < texts.texts.size(); ++i)
    texts.texts[i] = QString::fromLatin1(values.at(BusySignalRules::Registers()[i]));
  return texts;
}

}  // namespace

// A refusal counts as complete too: waiting longer would bring nothing more for this query.
bool AnswerComplete(const QByteArray& buffer, const QByteArray& query) {
  return AnswerTo(buffer, query).state == Answer::State::kDone;
}

GroupCopy::GroupCopy(SettingGroup group, const QByteArray& second_register) : group_(group) {
  switch (group) {
    case SettingGroup::kBusySignal:
      lines_ = {{{BusySignalRules::Registers().begin(), BusySignalRules::Registers().end()}}};
      break;
    case SettingGroup::kTransmitLevel:
      lines_ = {{{"S91"}}};
      break;
    case SettingGroup::kLineAdaptation:
      lines_ = {{{"S215"}}};
      break;
    case SettingGroup::kOptionRegisters:
      // Both registers share one line, so Lines gives the pair or nothing; `second_register`
      // matters to this group alone.
      lines_ = {{{"S216", second_register}}};
      break;
    case SettingGroup::kSpeed:
      // Two lines, so that a copy without S210 still gives its +MS line.
      lines_ = {{{kModulation}}, {{"S210"}}};
      break;
    case SettingGroup::kToneDialing:
      lines_ = {{{"S11"}}};
      break;
  }
}

// 40 becomes "040" for the busy signal and "40" for any other group.
QByteArray GroupCopy::RegisterText(int value) const {
  // The busy signal keeps the modem's three digits.
  return group_ == SettingGroup::kBusySignal ? QByteArray::number(value).rightJustified(3, '0')
                                             : QByteArray::number(value);
}

std::optional<CopiedValues> GroupCopy::FromAnswer(const QByteArray& buffer,
                                                  const QByteArray& last_query) const {
  // Only the last query decides whether to wait. Once it is answered, an earlier query without its
  // echo is an error, as nothing more is expected for it.
  if (!AnswerComplete(buffer, last_query)) return std::nullopt;
  CopiedValues values;
  for (const Line& line : lines_) {
    for (const QByteArray& setting : line.settings) {
      // The question mark closes the name, so a short register number is not found inside a longer
      // one, as S21 would be in S215.
      const QByteArray query = "AT" + setting + '?';
      const QString name = QString::fromLatin1(query);
      const Answer answer = AnswerTo(buffer, query);
      if (answer.state != Answer::State::kDone)
        throw AnswerError(QStringLiteral("в ответе модема нет эха %1").arg(name), false);
      if (answer.error)
        throw AnswerError(QStringLiteral("модем ответил ERROR на %1").arg(name), true);
      if (setting == kModulation) {
        if (!answer.text.toUpper().startsWith(kReplyPrefix))
          throw AnswerError(QStringLiteral("модем ответил на %1 %2, а не «+MS: …»")
                                .arg(name, Quoted(answer.text)),
                            false);
        try {
          values[setting] = MsValue(answer.text.mid(kReplyPrefix.size()).split(','));
        } catch (const platform::Error& error) {
          // Marked as a refusal: the answer had the right prefix and only its value is unfit for
          // the file, so the run may go on.
          throw AnswerError(
              QStringLiteral("модем сообщил %1 — %2").arg(Quoted(answer.text), error.Message()),
              true);
        }
      } else {
        if (answer.text.isEmpty())
          throw AnswerError(QStringLiteral("модем ответил на %1 OK без значения").arg(name), false);
        // This also catches an answer whose own OK was lost: its text runs on into the next
        // query's echo, as in "010ATS11?095", and is not three digits.
        if (answer.text.size() != kRegisterAnswerLength || !AllDigits(answer.text))
          throw AnswerError(QStringLiteral("модем ответил на %1 %2, а не значением из трёх цифр")
                                .arg(name, Quoted(answer.text)),
                            false);
        const int value = answer.text.toInt();
        // Three digits can spell up to 999, so 256 and above pass the form check and are refused
        // here.
        if (value > kMaxRegisterValue)
          throw AnswerError(QStringLiteral("модем сообщил %1 %2: регистр не вмещает больше %3")
                                .arg(QString::fromLatin1(setting), QString::number(value))
                                .arg(kMaxRegisterValue),
                            true);
        values[setting] = RegisterText(value);
      }
    }
  }
  return values;
}

QList<QByteArray> GroupCopy::Lines(const CopiedValues& values) const {
  QList<QByteArray> lines;
  for (const Line& line : lines_) {
    QByteArray text = "AT";
    bool whole = true;
    for (const QByteArray& setting : line.settings) {
      const auto value = values.find(setting);
      // Once a setting is missing, `whole` stays false for the rest of the line, which keeps the
      // next statement from reading through an end iterator. S216 of 5 and S218 of 3 give
      // "ATS216=5S218=3".
      whole = whole && value != values.end();
      if (whole) text += setting + '=' + value->second;
    }
    if (whole) lines << text;
  }
  return lines;
}

void GroupCopy::TakeValue(const QByteArray& setting, const QByteArray& text,
                          CopiedValues& values) const {
  if (setting == kModulation)
    values[setting] = MsValue(text.split(','));
  else
    values[setting] = RegisterText(RegisterValueInRange(setting, text, 0, kMaxRegisterValue));
}

void GroupCopy::TakeLine(const QByteArray& line, CopiedValues& values) const {
  // The line is told by its first setting; AssignedValues says what else it expects.
  const Line* form = &lines_.front();
  // The equals sign keeps S21 from matching S210. A line that matches no form stays with the first
  // one, against which AssignedValues then checks it.
  for (const Line& candidate : lines_)
    if (line.startsWith("AT" + candidate.settings.front() + '=')) form = &candidate;
  const QList<QByteArray> texts = AssignedValues(line, form->settings);
  // Values go into a copy first, so a line that fails at its second setting leaves `values` as it
  // was.
  CopiedValues taken = values;
  for (qsizetype i = 0; i < texts.size(); ++i) TakeValue(form->settings[i], texts[i], taken);
  values = taken;
}

CopiedValues GroupCopy::FromLines(const QList<QByteArray>& lines) const {
  CopiedValues values;
  // When a setting comes twice, the later line wins; a line that throws ends the whole reading.
  for (const QByteArray& line : lines) TakeLine(line, values);
  return values;
}

QList<QByteArray> GroupCopy::WriteCommands(const CopiedValues& values) const {
  // Branches as Write does, and the two must stay alike for the listed commands to be those sent.
  // The busy signal needs all five registers, while the other groups leave out lines that are not
  // whole.
  if (group_ != SettingGroup::kBusySignal) return StoringSequence(Lines(values));
  return BusySignalRules().WriteCommands(BusyTexts(values));
}

void GroupCopy::Write(CommandSession& session, const CopiedValues& values) const {
  if (group_ == SettingGroup::kBusySignal)
    BusySignalRules().Write(session, BusyTexts(values));
  else
    SendAndStoreEach(session, Lines(values));
}

bool GroupCopy::Holds(const CopiedValues& read, const CopiedValues& written) const {
  // Goes through what was written, so a setting that only the modem reports, such as S210 when the
  // file lacked it, does not matter. A written setting missing from `read` fails the check; an
  // empty `written` passes.
  for (const auto& [setting, value] : written) {
    const auto found = read.find(setting);
    if (found == read.end() || !SameValue(setting, found->second, value)) return false;
  }
  return true;
}

}  // namespace tuner
