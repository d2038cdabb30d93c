#include "tuner/registers/option_registers_group.h"

#include "tuner/common/form_builder.h"

namespace tuner {
namespace {

platform::ui::CheckList* BitList(QWidget* parent, const char* name, int x, int y,
                                 const QStringList& items) {
  auto* list = new platform::ui::CheckList(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(x, y, 105, 121);
  list->SetItems(items);
  return list;
}

}  // namespace

OptionRegistersGroup::OptionRegistersGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Русские регистры"), tab) {
  setObjectName(QStringLiteral("GroupBox3"));
  setGeometry(8, 0, 201, 273);
  CheckListBox1 = BitList(this, "CheckListBox1", 8, 16,
                          {"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "not used",
                           "not used", "Noise Filters", "Noise Filters", "Max speed"});
  Label23 = form::Label(this, "Label23", 120, 64, QStringLiteral("S216"));
  Label5 = form::Label(this, "Label5", 120, 208, QStringLiteral("S218"));
  Button1 = form::Button(this, "Button1", 128, 96, 65, 25, QStringLiteral("Считать"));
  SpeedButton2 =
      form::FlatButton(this, "SpeedButton2", 128, 128, 65, 25, QStringLiteral("Записать"));
  SpeedButton7 =
      form::FlatButton(this, "SpeedButton7", 128, 160, 65, 25, QStringLiteral("В строку"));

  // The second list lies on the tab itself, over the lower left of the group box.
  CheckListBox2 = BitList(tab, "CheckListBox2", 16, 152,
                          {"listen renegs", "show renegs", "disabled", "disabled", "disabled",
                           "disabled", "disabled", "disabled"});
  RxLabel5 = form::Label(tab, "RxLabel5", 232, 16, QStringLiteral("Информация:"));
  QFont underlined = RxLabel5->font();
  underlined.setUnderline(true);
  RxLabel5->setFont(underlined);
  RxLabel4 = form::Label(tab, "RxLabel4", 216, 40,
                         QStringLiteral("Дополнительные\nрегистры введены\nтолько в русские\n"
                                        "версии микропро-\nграмм для модемов\nсерии KTRV1, \n"
                                        "KTRV2 и Dashrel@56k"));
  RxLabel4->setGeometry(216, 40, 114, 91);
  RxLabel4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void OptionRegistersGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
}

}  // namespace tuner
