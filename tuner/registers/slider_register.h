// A setting group that is one S-register on a slider, with a label showing the value: the read,
// its parser, the write and the append work alike for every such group; only the scale between
// the slider and the register, the request kind and the queries of the read differ.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;

namespace platform::ui {
class Slider;
}

namespace tuner {

class CommandSession;
namespace request {
enum class Kind : int;
}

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

// The group's behaviour bound to its slider, its label, the session and the init string box.
class SliderRegister {
 public:
  // `read_queries` are sent after "ATE1" in this order; they include the scale's own query.
  SliderRegister(SliderScale scale, request::Kind kind, QList<QByteArray> read_queries);

  void Attach(CommandSession& session, QLineEdit* init_string, platform::ui::Slider* slider,
              QLabel* label);

  // "Считать": starts the request; the answers are parsed later by Parse().
  void Read();
  // The dispatcher's step. Waits (does nothing) until the echo of the register's query is in the
  // buffer; an answer after it that is not three digits ("ERR", a cut-off "01") throws the
  // conversion error before any control changes and leaves the request as is.
  void Parse();
  // The user moved the slider.
  void ShowSliderValue();
  // "Записать": the assignment and the store in the modem's profiles.
  void Write();
  // "В строку".
  void Append();

  const SliderScale& Scale() const { return scale_; }

 private:
  SliderScale scale_;
  request::Kind kind_;
  QList<QByteArray> read_queries_;
  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
  platform::ui::Slider* slider_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace tuner
