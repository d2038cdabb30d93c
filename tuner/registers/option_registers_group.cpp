#include "tuner/registers/option_registers_group.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "tuner/core/groups/bit_string.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

constexpr int kBits = 8;

// Item i stands for bit i.
int ListValue(const platform::ui::CheckList* list) {
  QString bits;
  for (int i = 0; i < kBits; ++i) bits += list->Checked(i) ? QLatin1Char('1') : QLatin1Char('0');
  return BitStringToNumber(bits);
}

void ShowBits(platform::ui::CheckList* list, int value) {
  const QString bits = NumberToBitString(value);
  for (int i = 0; i < kBits; ++i) list->SetChecked(i, bits[i] == QLatin1Char('1'));
}

platform::ui::CheckList* BitList(QWidget* parent, const char* name, int x, int y,
                                 const QStringList& items) {
  auto* list = new platform::ui::CheckList(parent);
  list->setObjectName(QString::fromLatin1(name));
  // Several bits share a text ("not used", "disabled", and after the firmware gating "Not
  // used" five times): a screen reader tells them by number.
  list->SetLineNames(QStringLiteral("Бит %1: %2"));
  list->SetItems(items);
  // The form's 121 pixels show the eight lines in its font; a font with a taller line takes more,
  // so that every bit stays in view.
  const int all_lines = list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth();
  QRect placed = platform::ui::Scaled(QRect(x, y, 105, 121));
  placed.setHeight(std::max(placed.height(), all_lines));
  list->setGeometry(placed);
  return list;
}

}  // namespace

OptionRegistersGroup::OptionRegistersGroup(QWidget* tab, platform::ui::MessageBoxes& boxes)
    : RegisterGroup(SettingGroup::kOptionRegisters, tab, boxes) {
  setObjectName(QStringLiteral("GroupBox3"));
  setGeometry(platform::ui::Scaled(QRect(8, 0, 201, 273)));
  first_bits_ = BitList(this, "CheckListBox1", 8, 16,
                        {"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "not used",
                         "not used", "Noise Filters", "Noise Filters", "Max speed"});
  first_register_label_ = form::Label(this, "Label23", 120, 64, QStringLiteral("S216"));
  second_register_label_ = form::Label(this, "Label5", 120, 208, QStringLiteral("S218"));
  auto* read_button = form::Button(this, "Button1", 128, 96, 65, 25, QStringLiteral("Считать"));
  auto* write_button =
      form::FlatButton(this, "SpeedButton2", 128, 128, 65, 25, QStringLiteral("Записать"));
  auto* append_button =
      form::FlatButton(this, "SpeedButton7", 128, 160, 65, 25, QStringLiteral("В строку"));

  // The second list lies on the tab itself, over the lower left of the group box.
  second_bits_ = BitList(tab, "CheckListBox2", 16, 152,
                         {"listen renegs", "show renegs", "disabled", "disabled", "disabled",
                          "disabled", "disabled", "disabled"});
  // Each list is named by its register's label ("S216", "S218" or "S17").
  first_register_label_->setBuddy(first_bits_);
  second_register_label_->setBuddy(second_bits_);
  information_caption_ = form::Label(tab, "RxLabel5", 232, 16, QStringLiteral("Информация:"));
  QFont underlined = information_caption_->font();
  underlined.setUnderline(true);
  information_caption_->setFont(underlined);
  information_label_ =
      form::Label(tab, "RxLabel4", 216, 40,
                  QStringLiteral("Дополнительные\nрегистры введены\nтолько в русские\n"
                                 "версии микропро-\nграмм для модемов\nсерии KTRV1, \n"
                                 "KTRV2 и Dashrel@56k"));
  // A few pixels wider than the form's 114: the form font's widest line needs 115. Taller where
  // the font's line is taller, so that the last line stays.
  information_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  information_label_->setMinimumSize(platform::ui::Scaled(QSize(120, 91)));
  SetButtons(read_button, write_button, append_button);
}

OptionRegistersRules OptionRegistersGroup::Rules() const {
  return OptionRegistersRules(platform::text::ToCp1251(second_register_label_->text()));
}

OptionRegisterValues OptionRegistersGroup::Shown() const {
  return {ListValue(first_bits_), ListValue(second_bits_)};
}

void OptionRegistersGroup::OnReadClicked() {
  const OptionRegistersRules rules = Rules();
  BeginRead(rules.ReadQueries());
}

bool OptionRegistersGroup::ShowAnswer(const QByteArray& buffer) {
  OptionRegisterValues values;
  if (!Rules().Parse(buffer, values)) return false;
  ShowBits(first_bits_, values.first);
  ShowBits(second_bits_, values.second);
  return true;
}

void OptionRegistersGroup::OnWriteClicked() { Rules().Write(Session(), Shown()); }

void OptionRegistersGroup::OnAppendClicked() { AppendToInitString(Rules().AppendText(Shown())); }

}  // namespace tuner
