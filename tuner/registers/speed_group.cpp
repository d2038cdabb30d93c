/*
 * Shows the connection speed settings in seven drop-down lists and moves them to and from the
 * speed rules as one SpeedValues. Shown collects the lists' contents and selections, the rules
 * work on that value, and Show puts it back. Picking a protocol refills the four rate lists this
 * way, and an answer from the session is parsed into the same kind of value. Write and append only
 * need Shown. The lists themselves hold the state between calls, so there is no second copy to
 * keep in step.
 */
#include "tuner/registers/speed_group.h"

#include <QScopeGuard>

#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

// Copies the items along with the selection, because an index means nothing without its list:
// position 15 is 28800 in RateListC but 28000 in RateListE. With nothing selected, the index is
// -1.
RateChoice ShownRates(const QComboBox* list) {
  RateChoice choice;
  for (int i = 0; i < list->count(); ++i) choice.rates << list->itemText(i);
  choice.selected = list->currentIndex();
  return choice;
}

// Replacing a list's items would select the first one; a refilled list shows no rate until the
// choice is set.
void ShowRates(QComboBox* list, const RateChoice& choice) {
  // Equal lists are not rebuilt; then only the selection changes.
  if (ShownRates(list).rates != choice.rates) {
    list->clear();
    list->addItems(choice.rates);
  }
  // Must come after the refill, since adding items to an empty list selects the first one. An
  // index of -1 clears the selection.
  list->setCurrentIndex(choice.selected);
}

}  // namespace

SpeedGroup::SpeedGroup(QWidget* tab, platform::ui::MessageBoxes& boxes)
    : RegisterGroup(SettingGroup::kSpeed, tab, boxes) {
  setObjectName(QStringLiteral("GroupBox4"));
  setGeometry(platform::ui::Scaled(QRect(8, 8, 321, 233)));
  // Only the rate texts are taken from here, to fill the four rate lists as they are created.
  const SpeedValues initial = rules_.Initial();
  const int list_x = 192;
  const int list_w = 113;
  protocol_caption_ = form::Label(this, "Label6", 8, 28, QStringLiteral("Выбранный протокол"));
  protocol_list_ =
      form::DropDownList(this, "ComboBox2", list_x, 24, list_w, SpeedRules::ProtocolNames());
  automatic_mode_caption_ =
      form::Label(this, "Label25", 8, 52, QStringLiteral("Автоматический выбор"));
  automatic_mode_list_ = form::DropDownList(this, "ComboBox9", list_x, 48, list_w,
                                            {QStringLiteral("Нет"), QStringLiteral("Да")});
  min_receive_caption_ =
      form::Label(this, "Label26", 8, 76, QStringLiteral("Минимальная скорость приема"));
  min_receive_list_ =
      form::DropDownList(this, "ComboBox3", list_x, 72, list_w, initial.min_receive.rates);
  max_receive_caption_ =
      form::Label(this, "Label27", 8, 100, QStringLiteral("Максимальная скорость приема"));
  max_receive_list_ =
      form::DropDownList(this, "ComboBox4", list_x, 96, list_w, initial.max_receive.rates);
  min_transmit_caption_ =
      form::Label(this, "Label28", 8, 124, QStringLiteral("Минимальная скорость передачи"));
  min_transmit_list_ =
      form::DropDownList(this, "ComboBox5", list_x, 120, list_w, initial.min_transmit.rates);
  max_transmit_caption_ =
      form::Label(this, "Label29", 8, 148, QStringLiteral("Максимальная скорость передачи"));
  max_transmit_list_ =
      form::DropDownList(this, "ComboBox6", list_x, 144, list_w, initial.max_transmit.rates);
  symbol_rate_caption_ =
      form::Label(this, "Label30", 8, 172, QStringLiteral("Символьная скорость (макс)"));
  symbol_rate_list_ =
      form::DropDownList(this, "ComboBox8", list_x, 168, list_w, SpeedRules::SymbolRateNames());
  // A longer list scrolls in its popup instead of growing past five rows.
  symbol_rate_list_->setMaxVisibleItems(5);
  // Each list is named by its caption, not by the group, for a screen reader.
  protocol_caption_->setBuddy(protocol_list_);
  automatic_mode_caption_->setBuddy(automatic_mode_list_);
  min_receive_caption_->setBuddy(min_receive_list_);
  max_receive_caption_->setBuddy(max_receive_list_);
  min_transmit_caption_->setBuddy(min_transmit_list_);
  max_transmit_caption_->setBuddy(max_transmit_list_);
  symbol_rate_caption_->setBuddy(symbol_rate_list_);
  auto* read_button =
      form::FlatButton(this, "SpeedButton9", 8, 200, 81, 22, QStringLiteral("Считать"));
  auto* write_button =
      form::FlatButton(this, "SpeedButton10", 120, 200, 81, 22, QStringLiteral("Записать"));
  auto* append_button =
      form::FlatButton(this, "SpeedButton11", 224, 200, 81, 22, QStringLiteral("В строку"));
  SetButtons(read_button, write_button, append_button);
  // activated, unlike currentIndexChanged, comes only from the user's choice.
  connect(protocol_list_, &QComboBox::activated, this,
          platform::ui::Guard(boxes, [this] { OnProtocolPicked(); }));
}

SpeedValues SpeedGroup::Shown() const {
  SpeedValues values;
  values.protocol = protocol_list_->currentIndex();
  values.automatic = automatic_mode_list_->currentIndex();
  values.min_transmit = ShownRates(min_transmit_list_);
  values.max_transmit = ShownRates(max_transmit_list_);
  values.min_receive = ShownRates(min_receive_list_);
  values.max_receive = ShownRates(max_receive_list_);
  values.symbol_rate = symbol_rate_list_->currentIndex();
  return values;
}

// Setting the protocol here does not emit activated, so OnProtocolPicked does not run and cannot
// replace the rates that `values` brings.
void SpeedGroup::Show(const SpeedValues& values) {
  protocol_list_->setCurrentIndex(values.protocol);
  automatic_mode_list_->setCurrentIndex(values.automatic);
  ShowRates(min_transmit_list_, values.min_transmit);
  ShowRates(max_transmit_list_, values.max_transmit);
  ShowRates(min_receive_list_, values.min_receive);
  ShowRates(max_receive_list_, values.max_receive);
  symbol_rate_list_->setCurrentIndex(values.symbol_rate);
}

// Starts from what is shown, so whatever the rules leave untouched goes back unchanged, including
// the protocol and the symbol rate.
void SpeedGroup::FillRateLists(const QString& protocol) {
  SpeedValues values = Shown();
  rules_.FillRateLists(protocol, values);
  Show(values);
}

void SpeedGroup::OnProtocolPicked() { FillRateLists(protocol_list_->currentText()); }

void SpeedGroup::OnReadClicked() { BeginRead(rules_.ReadQueries()); }

bool SpeedGroup::ShowAnswer(const QByteArray& buffer) {
  // Starting from the shown values keeps every setting that the parse does not reach.
  SpeedValues values = Shown();
  // What the parse took before a value failed to convert stays shown.
  const auto show = qScopeGuard([&] { Show(values); });
  // The result is computed first, then the guard shows `values`, whether the parse returned true,
  // returned false or threw. `values` is declared before the guard and so still exists when it
  // runs.
  return rules_.Parse(buffer, values);
}

void SpeedGroup::OnWriteClicked() { rules_.Write(Session(), Shown()); }

// Takes the text from the lists as they stand now, whether or not they were written to the modem.
void SpeedGroup::OnAppendClicked() { AppendToInitString(rules_.AppendText(Shown())); }

}  // namespace tuner
