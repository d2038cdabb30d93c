/*
 * Builds the rate lists and chooses four of them for a protocol. B extends A, and C, D and E each
 * extend B, so a change to a shorter list reaches the longer ones; F is cut from the front of E.
 * RatesForProtocol assigns the lists to transmit and receive.
 */
#include "tuner/core/groups/rate_lists.h"

namespace tuner {

QStringList RateListA() { return {"75", "300", "600", "1200", "2400", "4800", "7200", "9600"}; }

QStringList RateListB() {
  // RateListA returns a fresh list on each call, so appending here does not alter what other
  // callers get.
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

// The same steps as list C up to 28800, where this one stops.
QStringList RateListD() {
  return RateListB() << "16800"
                     << "19200"
                     << "21600"
                     << "24000"
                     << "26400"
                     << "28800";
}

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

// The cut goes by count: ten rates from B and the first 27 that E adds, so the last is 48000.
// Adding or removing a rate below that point in A, B or E moves the end of this list.
QStringList RateListF() { return RateListE().mid(0, 37); }

std::optional<ProtocolRates> RatesForProtocol(const QString& protocol) {
  // Serves the protocols whose rates are alike in both directions, using one list for all four
  // fields.
  const auto same = [](const QStringList& list) { return ProtocolRates{list, list, list, list}; };
  if (protocol == QLatin1String("V32")) return same(RateListA());
  if (protocol == QLatin1String("V32b")) return same(RateListB());
  if (protocol == QLatin1String("V34")) return same(RateListC());
  // The V.90 and V.92 uplink is slower than their downlink.
  if (protocol == QLatin1String("V90"))
    return ProtocolRates{RateListD(), RateListD(), RateListE(), RateListE()};
  // The braces fill the fields by position, the transmit pair first. Transmit thus ends at 48000
  // here and at 28800 for V90, while receive runs to 56000 in both.
  if (protocol == QLatin1String("V92"))
    return ProtocolRates{RateListF(), RateListF(), RateListE(), RateListE()};
  return std::nullopt;
}

}  // namespace tuner
