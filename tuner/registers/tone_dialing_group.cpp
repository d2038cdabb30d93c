#include "tuner/registers/tone_dialing_group.h"

#include "platform/ui/guard.h"
#include "tuner/common/form_builder.h"
#include "tuner/session/command_session.h"

namespace tuner {

ToneDialingGroup::ToneDialingGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Скорость тонального набора"), tab),
      // The slider is S11 itself. The answer to ATS91? is not used.
      register_({"S11", 1, 0, QString()}, request::kToneDialing, {"ATS11?", "ATS91?"}) {
  setObjectName(QStringLiteral("GroupBox5"));
  setGeometry(8, 8, 313, 113);
  Label31 = form::Label(this, "Label31", 16, 16, QStringLiteral("0"));
  RxLabel12 = form::Label(this, "RxLabel12", 136, 16, QString());
  RxLabel12->setMinimumWidth(40);
  Label32 = form::Label(this, "Label32", 280, 16, QStringLiteral("100"));
  RxSlider4 = form::Slider(this, "RxSlider4", 8, 32, 297, 3, 100, 13);
  SpeedButton22 =
      form::FlatButton(this, "SpeedButton22", 16, 80, 81, 22, QStringLiteral("Считать"));
  SpeedButton23 =
      form::FlatButton(this, "SpeedButton23", 120, 80, 81, 22, QStringLiteral("Записать"));
  SpeedButton24 =
      form::FlatButton(this, "SpeedButton24", 224, 80, 81, 22, QStringLiteral("В строку"));
}

void ToneDialingGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  register_.Attach(session, init_string, RxSlider4, RxLabel12);
  using platform::ui::Guard;
  connect(SpeedButton22, &QToolButton::clicked, this, Guard([this] { SpeedButton22Click(); }));
  connect(SpeedButton23, &QToolButton::clicked, this, Guard([this] { SpeedButton23Click(); }));
  connect(SpeedButton24, &QToolButton::clicked, this, Guard([this] { SpeedButton24Click(); }));
  connect(RxSlider4, &platform::ui::Slider::Changed, this, Guard([this] { RxSlider4Changed(); }));
  session.SetParser(request::kToneDialing, [this](const QByteArray&) { ParseToneDialing(); });
}

void ToneDialingGroup::SpeedButton22Click() { register_.Read(); }

void ToneDialingGroup::ParseToneDialing() { register_.Parse(); }

void ToneDialingGroup::RxSlider4Changed() { register_.ShowSliderValue(); }

void ToneDialingGroup::SpeedButton23Click() { register_.Write(); }

void ToneDialingGroup::SpeedButton24Click() { register_.Append(); }

}  // namespace tuner
