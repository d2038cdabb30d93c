#include "tuner/registers/speed_group.h"

#include "tuner/common/form_builder.h"
#include "tuner/registers/rate_lists.h"

namespace tuner {

SpeedGroup::SpeedGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Параметры скорости соединения"), tab) {
  setObjectName(QStringLiteral("GroupBox4"));
  setGeometry(8, 8, 321, 233);
  const int list_x = 192;
  const int list_w = 113;
  Label6 = form::Label(this, "Label6", 8, 28, QStringLiteral("Выбранный протокол"));
  ComboBox2 = form::DropDownList(this, "ComboBox2", list_x, 24, list_w,
                                 {"V32", "V32b", "V34", "V90", "V92"});
  Label25 = form::Label(this, "Label25", 8, 52, QStringLiteral("Автоматический выбор"));
  ComboBox9 = form::DropDownList(this, "ComboBox9", list_x, 48, list_w,
                                 {QStringLiteral("Нет"), QStringLiteral("Да")});
  Label26 = form::Label(this, "Label26", 8, 76, QStringLiteral("Минимальная скорость приема"));
  ComboBox3 = form::DropDownList(this, "ComboBox3", list_x, 72, list_w, RateListE());
  Label27 = form::Label(this, "Label27", 8, 100, QStringLiteral("Максимальная скорость приема"));
  ComboBox4 = form::DropDownList(this, "ComboBox4", list_x, 96, list_w, RateListE());
  Label28 = form::Label(this, "Label28", 8, 124, QStringLiteral("Минимальная скорость передачи"));
  ComboBox5 = form::DropDownList(this, "ComboBox5", list_x, 120, list_w, RateListE().mid(0, 22));
  Label29 = form::Label(this, "Label29", 8, 148, QStringLiteral("Максимальная скорость передачи"));
  ComboBox6 = form::DropDownList(this, "ComboBox6", list_x, 144, list_w, RateListF());
  Label30 = form::Label(this, "Label30", 8, 172, QStringLiteral("Символьная скорость (макс)"));
  ComboBox8 = form::DropDownList(this, "ComboBox8", list_x, 168, list_w,
                                 {"2400", "2800", "3000", "3200", "3429"});
  ComboBox8->setMaxVisibleItems(5);
  SpeedButton9 = form::FlatButton(this, "SpeedButton9", 8, 200, 81, 22, QStringLiteral("Считать"));
  SpeedButton10 =
      form::FlatButton(this, "SpeedButton10", 120, 200, 81, 22, QStringLiteral("Записать"));
  SpeedButton11 =
      form::FlatButton(this, "SpeedButton11", 224, 200, 81, 22, QStringLiteral("В строку"));
}

void SpeedGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
}

}  // namespace tuner
