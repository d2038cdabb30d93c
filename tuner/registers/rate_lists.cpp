/*
 * Builds the speed texts of the connection speed group as string lists. B extends A, and C, D and
 * E extend B, so a change to A or B reaches the longer lists too. F is cut from E by count. No
 * state is shared: each call returns a fresh list.
 */
#include "tuner/registers/rate_lists.h"

namespace tuner {

QStringList RateListA() { return {"75", "300", "600", "1200", "2400", "4800", "7200", "9600"}; }

// RateListA() returns a temporary, so << appends to that copy alone.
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

// Equals the first 16 entries of C and ends at 28800.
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

// Takes positions 0 to 36 of E's 45 entries, so the last rate is 48000. An entry added to E before
// that point would push 48000 out.
QStringList RateListF() { return RateListE().mid(0, 37); }

}  // namespace tuner
