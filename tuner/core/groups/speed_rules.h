// Connection speed limits: the six +MS modulation settings, each a choice from a list, and the
// symbol rate kept in the low three bits of S210. The four rate lists change with the protocol.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "tuner/core/session/command_session.h"

namespace tuner {

// The read's answers: the +MS modulation settings and the symbol rate in S210.

// The six +MS fields of the read's answer, as in ATE1OKAT+MS?+MS: V90,1,300,28800,300,56000OK
// ATS210?003OK: the text from 11 characters behind the AT+MS? echo (echo, "+MS:" and a blank) to
// 3 before the ATS210? echo (the OK), split at its first five commas; the sixth field is the rest.
// The fields are left as they stand. Throws the conversion error naming what the modem answered
// to AT+MS? when either echo is missing or there are fewer than five commas (a modem without +MS
// answers ERROR): such an answer holds no settings to show.
QStringList MsReplyFields(const QByteArray& buffer);

// A numeric +MS field: decimal, blanks in front allowed. Throws the conversion error.
int MsFieldValue(const QString& field);

// The symbol rate code kept in the low three bits of S210: 1 "2400" … 5 "3429"; 0, 6 and 7 name
// no rate.
int SymbolRateCode(int s210);

// The rate lists: decimal texts in bit/s, ascending.

// Lists A to F of the speed group. C and D hold "28800" where E holds "28000".
QStringList RateListA();
QStringList RateListB();
QStringList RateListC();
QStringList RateListD();
QStringList RateListE();
QStringList RateListF();

// The rates a protocol offers in each of the four rate lists.
struct ProtocolRates {
  QStringList min_transmit;
  QStringList max_transmit;
  QStringList min_receive;
  QStringList max_receive;
};

// The rates of "V32", "V32b", "V34", "V90" or "V92", compared exactly (letter case included);
// nothing for any other text, whose lists keep what they hold.
std::optional<ProtocolRates> RatesForProtocol(const QString& protocol);

// A rate list: its entries and the one chosen, -1 for none.
struct RateChoice {
  QStringList rates;
  int selected = -1;
};

// What the group's seven lists hold and show; -1 where nothing is chosen.
struct SpeedValues {
  int protocol = -1;   // into ProtocolNames()
  int automatic = -1;  // 0 "Нет", 1 "Да"
  RateChoice min_transmit;
  RateChoice max_transmit;
  RateChoice min_receive;
  RateChoice max_receive;
  int symbol_rate = -1;  // into SymbolRateNames(): code 1 is entry 0
};

class SpeedRules {
 public:
  using Values = SpeedValues;

  // The fields of an AT+MS setting: the protocol, then five numbers.
  static constexpr int kMsFields = 6;

  // The entries of the protocol list and of the symbol rate list.
  static const QStringList& ProtocolNames();
  static const QStringList& SymbolRateNames();

  QList<QByteArray> ReadQueries() const { return {"AT+MS?", "ATS210?"}; }
  // The lists as the window starts: the rates of V.92's downlink, nothing chosen.
  Values Initial() const;

  // Replaces the four rate lists by the protocol's rates, nothing chosen in them; any other text
  // leaves them as they are.
  void FillRateLists(const QString& protocol, Values& values) const;

  // The read's answer, taken in this order: the rate lists refilled for the reported protocol,
  // the protocol chosen (the first when the modem names another), each rate (the entry of equal
  // value, else the list's first), the automatic mode (nothing for other than 0 or 1), the symbol
  // rate (nothing for codes 0, 6 and 7). The first value that does not convert throws the
  // conversion error; what was taken by then stays taken. Always complete.
  bool Parse(const QByteArray& buffer, Values& values) const;

  // "+MS=V90,1,300,28800,300,56000" from the six +MS lists; empty while one has nothing chosen.
  QString MsAssignment(const Values& values) const;
  // What "Записать" hands to SendAndStore: the +MS assignment when all six lists are chosen, and
  // independently the symbol rate when it is chosen.
  QList<QByteArray> Lines(const Values& values) const;
  // "Записать", and what it puts on the line.
  void Write(CommandSession& session, const Values& values) const {
    SendAndStoreEach(session, Lines(values));
  }
  QList<QByteArray> WriteCommands(const Values& values) const {
    return StoringSequence(Lines(values));
  }
  // "В строку": the +MS assignment alone, nothing while it is incomplete.
  QString AppendText(const Values& values) const { return MsAssignment(values); }
};

}  // namespace tuner
