#include "tuner/registers/transmit_level_group.h"

#include "tuner/common/form_builder.h"

namespace tuner {

TransmitLevelGroup::TransmitLevelGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Уровень выходного сигнала модема"), tab) {
  setObjectName(QStringLiteral("LMDGroupBox1"));
  setGeometry(8, 8, 321, 113);
  Label2 = form::Label(this, "Label2", 16, 16, QStringLiteral("-20"));
  RxLabel1 = form::Label(this, "RxLabel1", 136, 16, QString());
  RxLabel1->setMinimumWidth(40);
  Label24 = form::Label(this, "Label24", 288, 16, QStringLiteral("-3"));
  RxSlider1 = new platform::ui::Slider(this);
  RxSlider1->setObjectName(QStringLiteral("RxSlider1"));
  RxSlider1->setGeometry(8, 32, 305, 33);
  RxSlider1->setRange(3, 20);
  RxSlider1->SetValue(13);
  SpeedButton12 =
      form::FlatButton(this, "SpeedButton12", 16, 80, 81, 22, QStringLiteral("Считать"));
  SpeedButton13 =
      form::FlatButton(this, "SpeedButton13", 120, 80, 81, 22, QStringLiteral("Записать"));
  SpeedButton14 =
      form::FlatButton(this, "SpeedButton14", 224, 80, 81, 22, QStringLiteral("В строку"));
}

void TransmitLevelGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
}

}  // namespace tuner
