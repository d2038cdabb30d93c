/*
 * Puts register S11 on a slider with a value label and three buttons, and leaves the work to a
 * SliderRegister. The constructor only builds the controls; Attach binds them to the session and
 * must come before any read, write or append. Clicks and slider moves then go straight to the
 * SliderRegister, which also parses the answer when the session's dispatcher calls.
 */
#include "tuner/registers/tone_dialing_group.h"

#include "platform/ui/guard.h"
#include "tuner/app/form_builder.h"
#include "tuner/core/command_session.h"

namespace tuner {

ToneDialingGroup::ToneDialingGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Скорость тонального набора"), tab),
      // The slider is S11 itself. The answer to ATS91? is not used.
      register_({"S11", 1, 0, QString()}, request::kToneDialing, {"ATS11?", "ATS91?"}) {
  setObjectName(QStringLiteral("GroupBox5"));
  setGeometry(8, 8, 313, 113);
  min_label_ = form::Label(this, "Label31", 16, 16, QStringLiteral("0"));
  value_label_ = form::Label(this, "RxLabel12", 136, 16, QString());
  value_label_->setMinimumWidth(40);
  max_label_ = form::Label(this, "Label32", 280, 16, QStringLiteral("100"));
  // Runs from 3 to 100 and starts at 13. With sign 1 and offset 0, position 13 is assigned as
  // "S11=13".
  slider_ = form::Slider(this, "RxSlider4", 8, 32, 297, 3, 100, 13);
  slider_->setAccessibleName(title());  // the group's only caption is the slider's
  read_button_ = form::FlatButton(this, "SpeedButton22", 16, 80, 81, 22, QStringLiteral("Считать"));
  write_button_ =
      form::FlatButton(this, "SpeedButton23", 120, 80, 81, 22, QStringLiteral("Записать"));
  append_button_ =
      form::FlatButton(this, "SpeedButton24", 224, 80, 81, 22, QStringLiteral("В строку"));
}

void ToneDialingGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  // Comes before the connections because the handlers use the pointers stored here.
  register_.Attach(session, init_string, slider_, value_label_);
  using platform::ui::Guard;
  connect(read_button_, &QToolButton::clicked, this, Guard([this] { OnReadClicked(); }));
  connect(write_button_, &QToolButton::clicked, this, Guard([this] { OnWriteClicked(); }));
  connect(append_button_, &QToolButton::clicked, this, Guard([this] { OnAppendClicked(); }));
  connect(slider_, &platform::ui::Slider::Changed, this, Guard([this] { OnSliderMoved(); }));
  // The buffer argument is ignored: Parse asks the session for the echo and the value.
  session.SetParser(request::kToneDialing, [this](const QByteArray&) { ParseToneDialing(); });
}

void ToneDialingGroup::OnReadClicked() { register_.Read(); }

void ToneDialingGroup::ParseToneDialing() { register_.Parse(); }

void ToneDialingGroup::OnSliderMoved() { register_.ShowSliderValue(); }

void ToneDialingGroup::OnWriteClicked() { register_.Write(); }

void ToneDialingGroup::OnAppendClicked() { register_.Append(); }

}  // namespace tuner
