#include "tuner/registers/transmit_level_group.h"

#include "platform/ui/guard.h"
#include "tuner/common/form_builder.h"
#include "tuner/session/command_session.h"

namespace tuner {

TransmitLevelGroup::TransmitLevelGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Уровень выходного сигнала модема"), tab),
      // S91 is an attenuation: the slider shows the level -S91, stronger to the right. The answer
      // to ATS10? is not used.
      register_({"S91", -1, 23, QStringLiteral("-")}, request::kTransmitLevel,
                {"ATS10?", "ATS91?"}) {
  setObjectName(QStringLiteral("LMDGroupBox1"));
  setGeometry(8, 8, 321, 113);
  Label2 = form::Label(this, "Label2", 16, 16, QStringLiteral("-20"));
  RxLabel1 = form::Label(this, "RxLabel1", 136, 16, QString());
  RxLabel1->setMinimumWidth(40);
  Label24 = form::Label(this, "Label24", 288, 16, QStringLiteral("-3"));
  RxSlider1 = form::Slider(this, "RxSlider1", 8, 32, 305, 3, 20, 13);
  SpeedButton12 =
      form::FlatButton(this, "SpeedButton12", 16, 80, 81, 22, QStringLiteral("Считать"));
  SpeedButton13 =
      form::FlatButton(this, "SpeedButton13", 120, 80, 81, 22, QStringLiteral("Записать"));
  SpeedButton14 =
      form::FlatButton(this, "SpeedButton14", 224, 80, 81, 22, QStringLiteral("В строку"));
}

void TransmitLevelGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  register_.Attach(session, init_string, RxSlider1, RxLabel1);
  using platform::ui::Guard;
  connect(SpeedButton12, &QToolButton::clicked, this, Guard([this] { SpeedButton12Click(); }));
  connect(SpeedButton13, &QToolButton::clicked, this, Guard([this] { SpeedButton13Click(); }));
  connect(SpeedButton14, &QToolButton::clicked, this, Guard([this] { SpeedButton14Click(); }));
  connect(RxSlider1, &platform::ui::Slider::Changed, this, Guard([this] { RxSlider1Changed(); }));
  session.SetParser(request::kTransmitLevel, [this](const QByteArray&) { ParseTransmitLevel(); });
}

void TransmitLevelGroup::SpeedButton12Click() { register_.Read(); }

void TransmitLevelGroup::ParseTransmitLevel() { register_.Parse(); }

void TransmitLevelGroup::RxSlider1Changed() { register_.ShowSliderValue(); }

void TransmitLevelGroup::SpeedButton13Click() { register_.Write(); }

void TransmitLevelGroup::SpeedButton14Click() { register_.Append(); }

}  // namespace tuner
