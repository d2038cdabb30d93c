#include "tuner/registers/tone_dialing_group.h"

#include "tuner/common/form_builder.h"

namespace tuner {

ToneDialingGroup::ToneDialingGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Скорость тонального набора"), tab) {
  setObjectName(QStringLiteral("GroupBox5"));
  setGeometry(8, 8, 313, 113);
  Label31 = form::Label(this, "Label31", 16, 16, QStringLiteral("0"));
  RxLabel12 = form::Label(this, "RxLabel12", 136, 16, QString());
  RxLabel12->setMinimumWidth(40);
  Label32 = form::Label(this, "Label32", 280, 16, QStringLiteral("100"));
  RxSlider4 = new platform::ui::Slider(this);
  RxSlider4->setObjectName(QStringLiteral("RxSlider4"));
  RxSlider4->setGeometry(8, 32, 297, 33);
  RxSlider4->setRange(3, 100);
  RxSlider4->SetValue(13);
  SpeedButton22 =
      form::FlatButton(this, "SpeedButton22", 16, 80, 81, 22, QStringLiteral("Считать"));
  SpeedButton23 =
      form::FlatButton(this, "SpeedButton23", 120, 80, 81, 22, QStringLiteral("Записать"));
  SpeedButton24 =
      form::FlatButton(this, "SpeedButton24", 224, 80, 81, 22, QStringLiteral("В строку"));
}

void ToneDialingGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
}

}  // namespace tuner
