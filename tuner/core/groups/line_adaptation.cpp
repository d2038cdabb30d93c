/*
 * Converts between an S215 value and its two half-register positions by cutting and joining bit
 * strings.
 */
#include "tuner/core/groups/line_adaptation.h"

#include <QString>

#include "tuner/core/groups/bit_string.h"

namespace tuner {

LineAdaptationPositions S215ToPositions(int value) {
  const QString bits = NumberToBitString(value);
  // Fills the upper four places: 85 is "10101010", and each "1010" plus zeros reads 5.
  const QString empty_half = QStringLiteral("0000");
  return {BitStringToNumber(bits.left(4) + empty_half),
          BitStringToNumber(bits.mid(4) + empty_half)};
}

int S215FromPositions(int aggressiveness, int noise_detector) {
  return BitStringToNumber(NumberToBitString(aggressiveness).left(4) +
                           NumberToBitString(noise_detector).left(4));
}

}  // namespace tuner
