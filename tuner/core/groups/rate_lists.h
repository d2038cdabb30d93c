// The rate lists of the connection speed group: decimal texts in bit/s, ascending.
#pragma once

#include <QStringList>
#include <optional>

namespace tuner {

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

}  // namespace tuner
