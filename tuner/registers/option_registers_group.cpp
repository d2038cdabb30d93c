#include "tuner/registers/option_registers_group.h"

#include "platform/text/code_page.h"
#include "platform/ui/guard.h"
#include "tuner/app/form_builder.h"
#include "tuner/core/bit_string.h"
#include "tuner/core/command_session.h"
#include "tuner/registers/init_string.h"

namespace tuner {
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
  list->setGeometry(x, y, 105, 121);
  list->SetItems(items);
  return list;
}

}  // namespace

OptionRegistersGroup::OptionRegistersGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Русские регистры"), tab) {
  setObjectName(QStringLiteral("GroupBox3"));
  setGeometry(8, 0, 201, 273);
  first_bits_ = BitList(this, "CheckListBox1", 8, 16,
                        {"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "not used",
                         "not used", "Noise Filters", "Noise Filters", "Max speed"});
  first_register_label_ = form::Label(this, "Label23", 120, 64, QStringLiteral("S216"));
  second_register_label_ = form::Label(this, "Label5", 120, 208, QStringLiteral("S218"));
  read_button_ = form::Button(this, "Button1", 128, 96, 65, 25, QStringLiteral("Считать"));
  write_button_ =
      form::FlatButton(this, "SpeedButton2", 128, 128, 65, 25, QStringLiteral("Записать"));
  append_button_ =
      form::FlatButton(this, "SpeedButton7", 128, 160, 65, 25, QStringLiteral("В строку"));

  // The second list lies on the tab itself, over the lower left of the group box.
  second_bits_ = BitList(tab, "CheckListBox2", 16, 152,
                         {"listen renegs", "show renegs", "disabled", "disabled", "disabled",
                          "disabled", "disabled", "disabled"});
  information_caption_ = form::Label(tab, "RxLabel5", 232, 16, QStringLiteral("Информация:"));
  QFont underlined = information_caption_->font();
  underlined.setUnderline(true);
  information_caption_->setFont(underlined);
  information_label_ =
      form::Label(tab, "RxLabel4", 216, 40,
                  QStringLiteral("Дополнительные\nрегистры введены\nтолько в русские\n"
                                 "версии микропро-\nграмм для модемов\nсерии KTRV1, \n"
                                 "KTRV2 и Dashrel@56k"));
  // A few pixels wider than the form's 114: the form font's widest line needs 115.
  information_label_->setGeometry(216, 40, 120, 91);
  information_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void OptionRegistersGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
  using platform::ui::Guard;
  connect(read_button_, &QPushButton::clicked, this, Guard([this] { OnReadClicked(); }));
  connect(write_button_, &QToolButton::clicked, this, Guard([this] { OnWriteClicked(); }));
  connect(append_button_, &QToolButton::clicked, this, Guard([this] { OnAppendClicked(); }));
  session.SetParser(request::kOptionRegisters,
                    [this](const QByteArray&) { ParseOptionRegisters(); });
}

QByteArray OptionRegistersGroup::SecondRegister() const {
  return platform::text::ToCp1251(second_register_label_->text());
}

QByteArray OptionRegistersGroup::Assignments() const {
  return "S216=" + QByteArray::number(ListValue(first_bits_)) + SecondRegister() + '=' +
         QByteArray::number(ListValue(second_bits_));
}

void OptionRegistersGroup::OnReadClicked() {
  session_->BeginRead(request::kOptionRegisters, {"ATS216?", "AT" + SecondRegister() + '?'});
}

void OptionRegistersGroup::ParseOptionRegisters() {
  // A missing echo reads from near the buffer's start, by the session's rule; a sign or a cut-off
  // answer would give a wrong bit string, so it is refused like any non-number.
  const int first = session_->RegisterValue("ATS216?");
  const int second = session_->RegisterValue("AT" + SecondRegister() + '?');
  ShowBits(first_bits_, first);
  ShowBits(second_bits_, second);
  session_->EndRequest();
}

void OptionRegistersGroup::OnWriteClicked() { session_->SendAndStore("AT" + Assignments()); }

void OptionRegistersGroup::OnAppendClicked() {
  AppendToInitString(init_string_, platform::text::FromCp1251(Assignments()));
}

}  // namespace tuner
