/*
 * Lays out a slider with buttons to read register S91, write it or append it to a text box, and
 * leaves the conversion and the traffic to SliderRegister. A read has two halves: the button
 * starts it, and the session later calls the registered parser. Until Attach has run, the buttons
 * do nothing.
 */
#include "tuner/registers/transmit_level_group.h"

#include "platform/ui/guard.h"
#include "tuner/app/form_builder.h"
#include "tuner/core/command_session.h"

namespace tuner {

TransmitLevelGroup::TransmitLevelGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Уровень выходного сигнала модема"), tab),
      // S91 is an attenuation: the slider shows the level -S91, stronger to the right. The answer
      // to ATS10? is not used.
      register_({"S91", -1, 23, QStringLiteral("-")}, request::kTransmitLevel,
                {"ATS10?", "ATS91?"}) {
  setObjectName(QStringLiteral("LMDGroupBox1"));
  setGeometry(8, 8, 321, 113);
  min_label_ = form::Label(this, "Label2", 16, 16, QStringLiteral("-20"));
  value_label_ = form::Label(this, "RxLabel1", 136, 16, QString());
  value_label_->setMinimumWidth(40);
  max_label_ = form::Label(this, "Label24", 288, 16, QStringLiteral("-3"));
  // Positions run from 3 to 20 and map to S91 as 23 minus the position: the left end 3 is S91=20,
  // shown as -20, the right end 20 is S91=3, and the starting 13 is S91=10.
  slider_ = form::Slider(this, "RxSlider1", 8, 32, 305, 3, 20, 13);
  slider_->setAccessibleName(title());  // the group's only caption is the slider's
  read_button_ = form::FlatButton(this, "SpeedButton12", 16, 80, 81, 22, QStringLiteral("Считать"));
  write_button_ =
      form::FlatButton(this, "SpeedButton13", 120, 80, 81, 22, QStringLiteral("Записать"));
  append_button_ =
      form::FlatButton(this, "SpeedButton14", 224, 80, 81, 22, QStringLiteral("В строку"));
}

// Call once: a second call would connect every button again, and one click would then run its
// handler twice.
void TransmitLevelGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  register_.Attach(session, init_string, slider_, value_label_);
  using platform::ui::Guard;
  connect(read_button_, &QToolButton::clicked, this, Guard([this] { OnReadClicked(); }));
  connect(write_button_, &QToolButton::clicked, this, Guard([this] { OnWriteClicked(); }));
  connect(append_button_, &QToolButton::clicked, this, Guard([this] { OnAppendClicked(); }));
  connect(slider_, &platform::ui::Slider::Changed, this, Guard([this] { OnSliderMoved(); }));
  // The parser captures this group, so the group must outlive the session's use of it.
  session.SetParser(request::kTransmitLevel, [this](const QByteArray&) { ParseTransmitLevel(); });
}

void TransmitLevelGroup::OnReadClicked() { register_.Read(); }

void TransmitLevelGroup::ParseTransmitLevel() { register_.Parse(); }

void TransmitLevelGroup::OnSliderMoved() { register_.ShowSliderValue(); }

void TransmitLevelGroup::OnWriteClicked() { register_.Write(); }

void TransmitLevelGroup::OnAppendClicked() { register_.Append(); }

}  // namespace tuner
