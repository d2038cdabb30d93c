/*
 * Splits a number into eight decimal digits, lightest weight first, and adds them back up.
 */
#include "tuner/core/groups/bit_string.h"

#include "tuner/core/session/str_to_int.h"

namespace tuner {

QString NumberToBitString(int value) {
  QString digits(8, QLatin1Char('0'));
  // The heaviest weight goes first, so each lighter digit sees just the remainder.
  for (int k = 7; k >= 0; --k) {
    const int weight = 1 << k;
    const int digit = value / weight;
    value -= digit * weight;
    digits.replace(k, 1, QString::number(digit));
  }
  return digits.left(8);  // a two-digit quotient (2560 and more) cannot come from three digits
}

int BitStringToNumber(const QString& bits) {
  int value = 0;
  for (int k = 0; k < bits.size(); ++k) value += StrToInt(bits.mid(k, 1)) << k;
  return value;
}

int CheckedBits(int value) {
  const QString bits = NumberToBitString(value);
  int checked = 0;
  // 300 gives "00110102"; the 2 checks nothing, leaving 4 + 8 + 32 = 44.
  for (int k = 0; k < 8; ++k)
    if (bits[k] == QLatin1Char('1')) checked |= 1 << k;
  return checked;
}

}  // namespace tuner
