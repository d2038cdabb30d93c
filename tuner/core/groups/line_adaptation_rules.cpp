/*
 * Translates register S215 to and from two slider positions, one in each half of its bits. Parse
 * takes the modem's answer and clamps the halves to the sliders' range, while ApplyLine takes a
 * file line and refuses halves outside it. Value joins the positions again for both text forms.
 */
#include "tuner/core/groups/line_adaptation_rules.h"

#include <algorithm>

#include "platform/error.h"
#include "tuner/core/groups/assignment_line.h"
#include "tuner/core/groups/bit_string.h"
#include "tuner/core/session/value_after_echo.h"

namespace tuner {
namespace {

const QByteArray kQuery = "ATS215?";  // also its echo in the buffer
constexpr int kMaxRegisterValue = 255;

}  // namespace

LineAdaptationPositions S215ToPositions(int value) {
  // The lightest bit comes first, so left(4) is the low half: 137 is "10010001", giving 9 and 8.
  const QString bits = NumberToBitString(value);
  const QString empty_half = QStringLiteral("0000");
  return {BitStringToNumber(bits.left(4) + empty_half),
          BitStringToNumber(bits.mid(4) + empty_half)};
}

int S215FromPositions(int aggressiveness, int noise_detector) {
  // Only the four lightest digits of each position are kept, so a position above 15 would lose its
  // upper bits.
  return BitStringToNumber(NumberToBitString(aggressiveness).left(4) +
                           NumberToBitString(noise_detector).left(4));
}

bool LineAdaptationRules::Parse(const QByteArray& buffer, Values& positions) const {
  if (!buffer.contains(kQuery)) return false;
  const Values halves = S215ToPositions(RegisterAnswer(buffer, kQuery));
  // Clamping also covers answers above 255: 300 gives "00110102", whose halves read 12 and 18, and
  // both positions become 9.
  positions = {std::clamp(halves.aggressiveness, kMinPosition, kMaxPosition),
               std::clamp(halves.noise_detector, kMinPosition, kMaxPosition)};
  return true;
}

int LineAdaptationRules::Value(const Values& positions) const {
  return S215FromPositions(positions.aggressiveness, positions.noise_detector);
}

QList<QByteArray> LineAdaptationRules::Lines(const Values& positions) const {
  return {"ATS215=" + QByteArray::number(Value(positions))};
}

QString LineAdaptationRules::AppendText(const Values& positions) const {
  return QStringLiteral("S215=") + QString::number(Value(positions));
}

void LineAdaptationRules::ApplyLine(const QByteArray& line, Values& positions) const {
  const int value =
      RegisterValueInRange("S215", AssignedValues(line, {"S215"}).first(), 0, kMaxRegisterValue);
  const Values halves = S215ToPositions(value);
  // 80 has halves 0 and 5, so it is refused here, though Parse would show it as 1 and 5.
  for (int half : {halves.aggressiveness, halves.noise_detector})
    if (half < kMinPosition || half > kMaxPosition)
      throw platform::Error(
          QStringLiteral("S215=%1: каждая половина регистра должна быть от %2 до %3")
              .arg(value)
              .arg(kMinPosition)
              .arg(kMaxPosition));
  positions = halves;
}

}  // namespace tuner
