/*
 * Converts between a register's value and a slider position, both ways, for the groups that are a
 * single S-register. Reading runs through Answer and Position and pulls a value outside the range
 * to the nearer end; a settings line instead has its value checked against the range first.
 */
#include "tuner/core/groups/slider_register.h"

#include <algorithm>

#include "tuner/core/groups/assignment_line.h"
#include "tuner/core/session/value_after_echo.h"

namespace tuner {

std::optional<int> SliderRegister::Answer(const QByteArray& buffer) const {
  const QByteArray query = scale.Query();
  if (!buffer.contains(query)) return std::nullopt;
  return RegisterAnswer(buffer, query);
}

// On the transmit level's scale, register 0 gives 23 - 0 = 23, which is held at 20.
int SliderRegister::Position(int register_value) const {
  return std::clamp(scale.ToSlider(register_value), minimum, maximum);
}

bool SliderRegister::Parse(const QByteArray& buffer, Values& position) const {
  const std::optional<int> value = Answer(buffer);
  if (!value) return false;
  position = Position(*value);
  return true;
}

QList<QByteArray> SliderRegister::Lines(Values position) const {
  return {"AT" + scale.Assignment(position)};
}

QString SliderRegister::AppendText(Values position) const {
  return QString::fromLatin1(scale.Assignment(position));
}

void SliderRegister::ApplyLine(const QByteArray& line, Values& position) const {
  // A sign of -1 turns the ends round: slider 3 to 20 with offset 23 gives registers 20 and 3, so
  // they are sorted before the range check.
  const int ends[] = {scale.ToRegister(minimum), scale.ToRegister(maximum)};
  const int value = RegisterValueInRange(scale.name, AssignedValues(line, {scale.name}).first(),
                                         std::min(ends[0], ends[1]), std::max(ends[0], ends[1]));
  position = scale.ToSlider(value);
}

// Register = 23 - slider: the initial position 13 stands for S91=10, labelled "-10".
const SliderRegister& TransmitLevelRegister() {
  static const SliderRegister kRegister = {
      {"S91", -1, 23, QStringLiteral("-")}, 3, 20, 13, {"ATS10?", "ATS91?"}};
  return kRegister;
}

const SliderRegister& ToneDialingRegister() {
  static const SliderRegister kRegister = {
      {"S11", 1, 0, QString()}, 3, 100, 13, {"ATS11?", "ATS91?"}};
  return kRegister;
}

}  // namespace tuner
