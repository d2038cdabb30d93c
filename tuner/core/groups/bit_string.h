// A register value as eight characters '0'/'1', least significant bit first: 5 is "10100000".
#pragma once

#include <QString>

namespace tuner {

// Digits for the weights 1, 2, 4 … 128, each the quotient left by the larger weights. For 0 to
// 255 this is the bit string; above 255 the last character carries the quotient by 128 (a digit
// up to 7 for three-digit values) and the first seven the low seven bits.
QString NumberToBitString(int value);

// The sum of character k (a decimal digit) times 2^(k-1) over the eight characters. Throws the
// conversion error for a character that is not a digit.
int BitStringToNumber(const QString& bits);

// The value that eight check boxes, one per bit, hold once they show `value`: a box is checked
// where the bit string has a '1'. Above 255 the quotient in the last character checks nothing.
int CheckedBits(int value);

}  // namespace tuner
