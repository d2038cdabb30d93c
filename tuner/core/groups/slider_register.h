// A setting group that is one S-register on a slider, with a label showing the register's value:
// the read, its parser, the write and the append work alike for every such group. What differs
// (the register and its scale, the slider's range, the read's queries) is data, one
// SliderRegister per group.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "tuner/core/session/command_session.h"

namespace tuner {

// How the slider's position stands for the register: register = offset + sign × slider.
struct SliderScale {
  QByteArray name;  // "S91"
  int sign = 1;     // 1 or -1
  int offset = 0;
  QString label_prefix;  // goes before the register's decimal value in the label

  int ToRegister(int slider) const { return offset + sign * slider; }
  int ToSlider(int register_value) const { return sign * (register_value - offset); }
  // The label shows the register's own value, so a value outside the slider's range still shows.
  QString LabelText(int register_value) const {
    return label_prefix + QString::number(register_value);
  }
  QByteArray Query() const { return "AT" + name + '?'; }  // also its echo in the buffer
  QByteArray Assignment(int slider) const {
    return name + '=' + QByteArray::number(ToRegister(slider));
  }
};

// The group's rules; its value is the slider's position.
struct SliderRegister {
  using Values = int;

  SliderScale scale;
  int minimum;  // the slider's range: a value outside it stands at the nearer end
  int maximum;
  int initial;                     // where the slider stands when the window is created
  QList<QByteArray> read_queries;  // sent after "ATE1" in this order; the scale's query among them

  QList<QByteArray> ReadQueries() const { return read_queries; }
  Values Initial() const { return initial; }

  // The register's value in the read's answer; nullopt while the echo of its query is not in the
  // buffer (without it the value would be taken from the wrong place). An answer after the echo
  // that is not three digits ("ERR", a cut-off "01") throws the conversion error.
  std::optional<int> Answer(const QByteArray& buffer) const;
  // Where the slider stands for a register value.
  int Position(int register_value) const;
  // Answer() as the slider's position; false while the echo is missing.
  bool Parse(const QByteArray& buffer, Values& position) const;

  // What "Записать" hands to SendAndStore: ATS91=10. It is the settings file's line too.
  QList<QByteArray> Lines(Values position) const;
  // "Записать", and what it puts on the line.
  void Write(CommandSession& session, Values position) const {
    SendAndStoreEach(session, Lines(position));
  }
  QList<QByteArray> WriteCommands(Values position) const {
    return StoringSequence(Lines(position));
  }
  // "В строку".
  QString AppendText(Values position) const;

  // Takes the register's value from such a line; it must be one the slider can stand for.
  // Throws the reason for any other line.
  void ApplyLine(const QByteArray& line, Values& position) const;
};

// S91, an attenuation: the slider shows the level -S91 from -20 to -3, stronger to the right.
// The answer to ATS10? is not used.
const SliderRegister& TransmitLevelRegister();
// S11 itself on the slider, 3 to 100. The answer to ATS91? is not used.
const SliderRegister& ToneDialingRegister();

}  // namespace tuner
