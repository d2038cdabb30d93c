#include "tuner/registers/line_adaptation_group.h"

#include "tuner/common/form_builder.h"

namespace tuner {
namespace {

platform::ui::Slider* PositionSlider(QWidget* parent, const char* name, int x, int y) {
  auto* slider = new platform::ui::Slider(parent);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setGeometry(x, y, 297, 33);
  slider->setRange(1, 9);
  slider->SetValue(1);
  return slider;
}

}  // namespace

LineAdaptationGroup::LineAdaptationGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Дополнительно"), tab) {
  setObjectName(QStringLiteral("LMDGroupBox2"));
  setGeometry(8, 120, 321, 161);
  RxLabel2 = form::Label(this, "RxLabel2", 96, 8, QStringLiteral("Уровень агрессивности"));
  RxLabel6 = form::Label(this, "RxLabel6", 16, 24, QStringLiteral("-4"));
  RxLabel8 = form::Label(this, "RxLabel8", 160, 28, QStringLiteral("0"));
  RxLabel7 = form::Label(this, "RxLabel7", 296, 24, QStringLiteral("4"));
  RxSlider2 = PositionSlider(this, "RxSlider2", 16, 40);
  RxLabel3 = form::Label(this, "RxLabel3", 96, 72, QStringLiteral("Детектор помех в линии"));
  RxLabel9 = form::Label(this, "RxLabel9", 16, 80, QStringLiteral("-4"));
  RxLabel11 = form::Label(this, "RxLabel11", 160, 85, QStringLiteral("0"));
  RxLabel10 = form::Label(this, "RxLabel10", 296, 80, QStringLiteral("4"));
  RxSlider3 = PositionSlider(this, "RxSlider3", 16, 96);
  // The middle marks lie over the sliders' ticks; the sliders stay on top for the pointer.
  RxLabel8->setAttribute(Qt::WA_TransparentForMouseEvents);
  RxLabel11->setAttribute(Qt::WA_TransparentForMouseEvents);
  SpeedButton15 =
      form::FlatButton(this, "SpeedButton15", 16, 136, 81, 22, QStringLiteral("Считать"));
  SpeedButton16 =
      form::FlatButton(this, "SpeedButton16", 120, 136, 81, 22, QStringLiteral("Записать"));
  SpeedButton17 =
      form::FlatButton(this, "SpeedButton17", 224, 136, 81, 22, QStringLiteral("В строку"));
  setEnabled(false);  // until the firmware gating enables it
}

void LineAdaptationGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
}

}  // namespace tuner
