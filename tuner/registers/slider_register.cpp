#include "tuner/registers/slider_register.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "platform/ui/slider.h"
#include "tuner/core/command_session.h"
#include "tuner/registers/init_string.h"

namespace tuner {

SliderRegister::SliderRegister(SliderScale scale, request::Kind kind, QList<QByteArray> read_queries)
    : scale_(std::move(scale)), kind_(kind), read_queries_(std::move(read_queries)) {}

void SliderRegister::Attach(CommandSession& session, QLineEdit* init_string,
                            platform::ui::Slider* slider, QLabel* label) {
  session_ = &session;
  init_string_ = init_string;
  slider_ = slider;
  label_ = label;
  // What the label shows for a position is the slider's value to accessibility.
  slider->SetValueText(
      [scale = scale_](int position) { return scale.LabelText(scale.ToRegister(position)); },
      label);
}

void SliderRegister::Read() { session_->BeginRead(kind_, read_queries_); }

void SliderRegister::Parse() {
  // Without the echo the value would be taken from the wrong place: wait for it. After the echo
  // the answer is three digits or the conversion error, which leaves slider, label and request.
  const QByteArray query = scale_.Query();
  if (!session_->HasEcho(query)) return;
  const int value = session_->RegisterValue(query);
  slider_->SetValue(scale_.ToSlider(value));  // clamped to the slider's range
  label_->setText(scale_.LabelText(value));
  session_->EndRequest();
}

void SliderRegister::ShowSliderValue() {
  label_->setText(scale_.LabelText(scale_.ToRegister(slider_->value())));
}

void SliderRegister::Write() { session_->SendAndStore("AT" + scale_.Assignment(slider_->value())); }

void SliderRegister::Append() {
  AppendToInitString(init_string_, QString::fromLatin1(scale_.Assignment(slider_->value())));
}

}  // namespace tuner
