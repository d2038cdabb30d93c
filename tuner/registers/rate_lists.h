// The rate lists of the connection speed group: decimal texts in bit/s, ascending.
#pragma once

#include <QStringList>

namespace tuner {

// Lists A to F of the speed group. C and D hold "28800" where E holds "28000".
QStringList RateListA();
QStringList RateListB();
QStringList RateListC();
QStringList RateListD();
QStringList RateListE();
QStringList RateListF();

}  // namespace tuner
