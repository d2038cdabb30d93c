#include "tuner/registers/slider_register.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "platform/ui/slider.h"
#include "tuner/registers/init_string.h"
#include "tuner/registers/register_answer.h"
#include "tuner/session/command_session.h"

namespace tuner {

SliderRegister::SliderRegister(SliderScale scale, int kind, QList<QByteArray> read_queries)
    : scale_(std::move(scale)), kind_(kind), read_queries_(std::move(read_queries)) {}

void SliderRegister::Attach(CommandSession& session, QLineEdit* init_string,
                            platform::ui::Slider* slider, QLabel* label) {
  session_ = &session;
  init_string_ = init_string;
  slider_ = slider;
  label_ = label;
}

void SliderRegister::Read() {
  session_->BeginRequest(kind_);
  session_->SendCommand("ATE1\r");
  for (const QByteArray& query : read_queries_) session_->SendCommand(query + '\r');
}

void SliderRegister::Parse() {
  // Without the echo the value would be taken from the wrong place, and with fewer than its three
  // digits it would be a different number ("01" of "010"): wait for later events to bring them.
  const QByteArray query = scale_.Query();
  if (!HasCompleteAnswer(session_->Buffer(), query)) return;
  const int value = session_->ValueAfterEcho(query).value;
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
