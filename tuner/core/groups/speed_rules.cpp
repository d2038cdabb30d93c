/*
 * Turns the modem's answers to AT+MS? and ATS210? into choices in the speed lists, and those
 * choices back into the commands that set them. Parse splits the answer, refills the rate lists
 * for the reported protocol and then picks entries, because a choice is an index into its list.
 * Lines builds the +MS assignment and the symbol rate separately and leaves out whichever is not
 * fully chosen.
 */
#include "tuner/core/groups/speed_rules.h"

#include "platform/text/code_page.h"
#include "tuner/core/groups/bit_string.h"
#include "tuner/core/session/str_to_int.h"
#include "tuner/core/session/value_after_echo.h"

namespace tuner {
namespace {

const QByteArray kMsEcho = "AT+MS?";
const QByteArray kS210Echo = "ATS210?";
// From the start of the AT+MS? echo to the first field: the echo, "+MS:" and a blank.
constexpr qsizetype kFieldsOffset = 11;
// The OK behind the last field.
constexpr qsizetype kOkLength = 2;

void Refill(RateChoice& choice, const QStringList& rates) {
  choice.rates = rates;
  choice.selected = -1;  // a refilled list shows no rate
}

// The entry whose number equals `value`, else the first: a modem may report a rate that the
// protocol's list lacks.
void SelectRate(RateChoice& choice, int value) {
  // Index 0 is also the fallback: 28000 reported under V34, whose list has no such entry, selects
  // "75".
  int index = 0;
  for (int i = 0; i < choice.rates.size(); ++i) {
    if (choice.rates[i].toInt() == value) {
      index = i;
      break;
    }
  }
  // An empty list gets -1, since index 0 would make Chosen read past its end.
  choice.selected = choice.rates.isEmpty() ? -1 : index;
}

QString Chosen(const RateChoice& choice) {
  return choice.selected < 0 ? QString() : choice.rates[choice.selected];
}

}  // namespace

QStringList MsReplyFields(const QByteArray& buffer) {
  const qsizetype p = buffer.indexOf(kMsEcho);
  const qsizetype q = buffer.indexOf(kS210Echo);
  if (p >= 0 && q >= 0) {
    // In ATE1OKAT+MS?+MS: V90,1,300,28800,300,56000OKATS210?003OK the echoes stand at 6 and 44, so
    // the length is 44 - 6 - 11 - 2 = 25, exactly the six fields.
    const qsizetype length = q - p - kFieldsOffset - kOkLength;
    // Negative when the echoes come in the other order or too close together to hold an answer;
    // mid() would take a negative length as "to the end".
    if (length >= 0) {
      QStringList fields =
          platform::text::FromCp1251(buffer.mid(p + kFieldsOffset, length)).split(u',');
      if (fields.size() >= SpeedRules::kMsFields) {
        // Joins surplus pieces back into the sixth field, so "56000,1" stays whole and reaches the
        // number conversion as it came.
        fields[SpeedRules::kMsFields - 1] = fields.mid(SpeedRules::kMsFields - 1).join(u',');
        return fields.mid(0, SpeedRules::kMsFields);
      }
    }
  }
  // Name what came back for AT+MS?, so that an ERROR shows as such.
  const QByteArray answer =
      p < 0 ? buffer.left(q < 0 ? buffer.size() : q)
            : buffer.mid(p + kMsEcho.size(), q > p ? q - p - kMsEcho.size() : -1);
  throw NotAnIntegerError(platform::text::FromCp1251(answer));
}

int MsFieldValue(const QString& field) {
  qsizetype start = 0;
  while (start < field.size() && (field[start] == u' ' || field[start] == u'\t')) ++start;
  return StrToInt(field.mid(start));
}

int SymbolRateCode(int s210) {
  if (s210 < 0) return 0;  // a modem never reports one; the bit string has no form for it
  // The bit string starts with the lowest bit, so its left three characters are the low three
  // bits, and five zeros fill it up to eight. For 11, binary 1011, the higher bit drops out and
  // the code is 3.
  return BitStringToNumber(NumberToBitString(s210).left(3) + QStringLiteral("00000"));
}

// Each list function returns a fresh copy, so the longer lists can append to a shorter one without
// changing it. The entries must stay plain decimal texts: SelectRate compares them as numbers and
// Chosen hands them on unchanged for the command.
QStringList RateListA() { return {"75", "300", "600", "1200", "2400", "4800", "7200", "9600"}; }

QStringList RateListB() {
  return RateListA() << "12000"
                     << "14400";
}

QStringList RateListC() {
  return RateListB() << "16800"
                     << "19200"
                     << "21600"
                     << "24000"
                     << "26400"
                     << "28800"
                     << "29333"
                     << "30667"
                     << "31200"
                     << "33600";
}

QStringList RateListD() {
  return RateListB() << "16800"
                     << "19200"
                     << "21600"
                     << "24000"
                     << "26400"
                     << "28800";
}

// 45 entries. Two places cut this list by count, RateListF at 37 and Initial at 22, so an entry
// inserted before those points moves where they end.
QStringList RateListE() {
  return RateListB() << "16800"
                     << "19200"
                     << "21600"
                     << "24000"
                     << "26400"
                     << "28000"
                     << "29333"
                     << "30667"
                     << "31200"
                     << "32000"
                     << "33333"
                     << "33600"
                     << "34000"
                     << "34667"
                     << "36000"
                     << "37333"
                     << "38000"
                     << "38667"
                     << "40000"
                     << "41333"
                     << "42000"
                     << "42667"
                     << "44000"
                     << "45333"
                     << "46000"
                     << "46667"
                     << "48000"
                     << "49333"
                     << "50000"
                     << "50667"
                     << "52000"
                     << "53333"
                     << "54000"
                     << "54667"
                     << "56000";
}

// Leaves out the last eight entries of list E, so this one ends at "48000".
QStringList RateListF() { return RateListE().mid(0, 37); }

std::optional<ProtocolRates> RatesForProtocol(const QString& protocol) {
  const auto same = [](const QStringList& list) { return ProtocolRates{list, list, list, list}; };
  if (protocol == QLatin1String("V32")) return same(RateListA());
  if (protocol == QLatin1String("V32b")) return same(RateListB());
  if (protocol == QLatin1String("V34")) return same(RateListC());
  // The V.90 and V.92 uplink is slower than their downlink.
  if (protocol == QLatin1String("V90"))
    return ProtocolRates{RateListD(), RateListD(), RateListE(), RateListE()};
  if (protocol == QLatin1String("V92"))
    return ProtocolRates{RateListF(), RateListF(), RateListE(), RateListE()};
  return std::nullopt;
}

// SpeedValues::protocol is an index into this list and its text goes out in the +MS assignment, so
// the spelling must agree with RatesForProtocol.
const QStringList& SpeedRules::ProtocolNames() {
  static const QStringList kNames = {"V32", "V32b", "V34", "V90", "V92"};
  return kNames;
}

// The order is fixed by the register: an entry's index plus one is its code in S210.
const QStringList& SpeedRules::SymbolRateNames() {
  static const QStringList kNames = {"2400", "2800", "3000", "3200", "3429"};
  return kNames;
}

// The indexes keep their default of -1, so Lines gives no commands for these values until
// something is chosen.
SpeedValues SpeedRules::Initial() const {
  Values values;
  values.min_transmit.rates = RateListE().mid(0, 22);  // up to "33600"
  values.max_transmit.rates = RateListF();
  values.min_receive.rates = RateListE();
  values.max_receive.rates = RateListE();
  return values;
}

void SpeedRules::FillRateLists(const QString& protocol, Values& values) const {
  const std::optional<ProtocolRates> rates = RatesForProtocol(protocol);
  if (!rates) return;
  Refill(values.min_transmit, rates->min_transmit);
  Refill(values.max_transmit, rates->max_transmit);
  Refill(values.min_receive, rates->min_receive);
  Refill(values.max_receive, rates->max_receive);
}

bool SpeedRules::Parse(const QByteArray& buffer, Values& values) const {
  const QStringList fields = MsReplyFields(buffer);
  // Must come before the SelectRate calls, since a refill resets each choice to -1. For a protocol
  // that RatesForProtocol does not know, the rates are looked up in the lists already there.
  FillRateLists(fields[0], values);
  const int protocol = static_cast<int>(ProtocolNames().indexOf(fields[0]));
  values.protocol = protocol < 0 ? 0 : protocol;
  // Fields 2 and 3 are the transmit minimum and maximum, 4 and 5 the receive ones. With V90 and
  // 28800 in field 3, the maximum transmit rate becomes entry 15 of list D.
  SelectRate(values.min_receive, MsFieldValue(fields[4]));
  SelectRate(values.max_receive, MsFieldValue(fields[5]));
  SelectRate(values.min_transmit, MsFieldValue(fields[2]));
  SelectRate(values.max_transmit, MsFieldValue(fields[3]));
  const int automatic = MsFieldValue(fields[1]);
  // The -1 for an unexpected mode also makes MsAssignment return nothing until the user picks one.
  values.automatic = automatic == 0 || automatic == 1 ? automatic : -1;
  // A sign or a cut-off answer is no symbol rate: the conversion error, the list left as it was.
  const int code = SymbolRateCode(RegisterAnswer(buffer, kS210Echo));
  // An answer of 003 is code 3, so entry 2, "3000"; Lines adds the one again when writing.
  values.symbol_rate = code >= 1 && code <= SymbolRateNames().size() ? code - 1 : -1;
  return true;
}

QString SpeedRules::MsAssignment(const Values& values) const {
  // An empty string means "incomplete" to both callers: Lines then omits the command and
  // AppendText has nothing to append.
  if (values.protocol < 0 || values.automatic < 0) return {};
  for (const RateChoice* choice :
       {&values.min_transmit, &values.max_transmit, &values.min_receive, &values.max_receive})
    if (choice->selected < 0) return {};
  // The same field order that Parse reads, so a setting that was read can be written back.
  const QStringList fields = {ProtocolNames()[values.protocol], QString::number(values.automatic),
                              Chosen(values.min_transmit),      Chosen(values.max_transmit),
                              Chosen(values.min_receive),       Chosen(values.max_receive)};
  return QStringLiteral("+MS=") + fields.join(u',');
}

QList<QByteArray> SpeedRules::Lines(const Values& values) const {
  // The two settings are independent: a chosen symbol rate goes out without the +MS lists.
  QList<QByteArray> commands;
  if (const QString ms = MsAssignment(values); !ms.isEmpty())
    commands << "AT" + platform::text::ToCp1251(ms);
  if (values.symbol_rate >= 0) commands << "ATS210=" + QByteArray::number(values.symbol_rate + 1);
  return commands;
}

}  // namespace tuner
