#include "tuner/registers/speed_group.h"

#include "platform/error.h"
#include "platform/text/code_page.h"
#include "platform/ui/guard.h"
#include "tuner/app/form_builder.h"
#include "tuner/core/command_session.h"
#include "tuner/core/rate_lists.h"
#include "tuner/core/speed_answer.h"
#include "tuner/core/str_to_int.h"
#include "tuner/registers/init_string.h"

namespace tuner {
namespace {

const QByteArray kMsEcho = "AT+MS?";
const QByteArray kS210Echo = "ATS210?";

// Replacing a list's items would select the first one; a refilled list shows no rate.
void Refill(QComboBox* list, const QStringList& rates) {
  list->clear();
  list->addItems(rates);
  list->setCurrentIndex(-1);
}

// The entry whose number equals `value`, else the first: a modem may report a rate that the
// protocol's list lacks.
void SelectRate(QComboBox* list, int value) {
  int index = 0;
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i).toInt() == value) {
      index = i;
      break;
    }
  }
  list->setCurrentIndex(index);
}

}  // namespace

SpeedGroup::SpeedGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Параметры скорости соединения"), tab) {
  setObjectName(QStringLiteral("GroupBox4"));
  setGeometry(8, 8, 321, 233);
  const int list_x = 192;
  const int list_w = 113;
  protocol_caption_ = form::Label(this, "Label6", 8, 28, QStringLiteral("Выбранный протокол"));
  protocol_list_ = form::DropDownList(this, "ComboBox2", list_x, 24, list_w,
                                      {"V32", "V32b", "V34", "V90", "V92"});
  automatic_mode_caption_ =
      form::Label(this, "Label25", 8, 52, QStringLiteral("Автоматический выбор"));
  automatic_mode_list_ = form::DropDownList(this, "ComboBox9", list_x, 48, list_w,
                                            {QStringLiteral("Нет"), QStringLiteral("Да")});
  min_receive_caption_ =
      form::Label(this, "Label26", 8, 76, QStringLiteral("Минимальная скорость приема"));
  min_receive_list_ = form::DropDownList(this, "ComboBox3", list_x, 72, list_w, RateListE());
  max_receive_caption_ =
      form::Label(this, "Label27", 8, 100, QStringLiteral("Максимальная скорость приема"));
  max_receive_list_ = form::DropDownList(this, "ComboBox4", list_x, 96, list_w, RateListE());
  min_transmit_caption_ =
      form::Label(this, "Label28", 8, 124, QStringLiteral("Минимальная скорость передачи"));
  min_transmit_list_ =
      form::DropDownList(this, "ComboBox5", list_x, 120, list_w, RateListE().mid(0, 22));
  max_transmit_caption_ =
      form::Label(this, "Label29", 8, 148, QStringLiteral("Максимальная скорость передачи"));
  max_transmit_list_ = form::DropDownList(this, "ComboBox6", list_x, 144, list_w, RateListF());
  symbol_rate_caption_ =
      form::Label(this, "Label30", 8, 172, QStringLiteral("Символьная скорость (макс)"));
  symbol_rate_list_ = form::DropDownList(this, "ComboBox8", list_x, 168, list_w,
                                         {"2400", "2800", "3000", "3200", "3429"});
  symbol_rate_list_->setMaxVisibleItems(5);
  read_button_ = form::FlatButton(this, "SpeedButton9", 8, 200, 81, 22, QStringLiteral("Считать"));
  write_button_ =
      form::FlatButton(this, "SpeedButton10", 120, 200, 81, 22, QStringLiteral("Записать"));
  append_button_ =
      form::FlatButton(this, "SpeedButton11", 224, 200, 81, 22, QStringLiteral("В строку"));
}

void SpeedGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
  using platform::ui::Guard;
  connect(read_button_, &QToolButton::clicked, this, Guard([this] { OnReadClicked(); }));
  connect(write_button_, &QToolButton::clicked, this, Guard([this] { OnWriteClicked(); }));
  connect(append_button_, &QToolButton::clicked, this, Guard([this] { OnAppendClicked(); }));
  // activated, unlike currentIndexChanged, comes only from the user's choice.
  connect(protocol_list_, &QComboBox::activated, this, Guard([this] { OnProtocolPicked(); }));
  session.SetParser(request::kSpeed, [this](const QByteArray&) { ParseSpeed(); });
}

void SpeedGroup::FillRateLists(const QString& protocol) {
  const std::optional<ProtocolRates> rates = RatesForProtocol(protocol);
  if (!rates) return;
  Refill(min_transmit_list_, rates->min_transmit);
  Refill(max_transmit_list_, rates->max_transmit);
  Refill(min_receive_list_, rates->min_receive);
  Refill(max_receive_list_, rates->max_receive);
}

void SpeedGroup::OnProtocolPicked() { FillRateLists(protocol_list_->currentText()); }

void SpeedGroup::OnReadClicked() { session_->BeginRead(request::kSpeed, {kMsEcho, kS210Echo}); }

void SpeedGroup::ParseSpeed() {
  const QStringList fields = MsReplyFields(session_->Buffer());
  FillRateLists(fields[0]);
  const int protocol =
      protocol_list_->findText(fields[0], Qt::MatchExactly | Qt::MatchCaseSensitive);
  protocol_list_->setCurrentIndex(protocol < 0 ? 0 : protocol);
  SelectRate(min_receive_list_, MsFieldValue(fields[4]));
  SelectRate(max_receive_list_, MsFieldValue(fields[5]));
  SelectRate(min_transmit_list_, MsFieldValue(fields[2]));
  SelectRate(max_transmit_list_, MsFieldValue(fields[3]));
  const int automatic = MsFieldValue(fields[1]);
  automatic_mode_list_->setCurrentIndex(automatic == 0 || automatic == 1 ? automatic : -1);
  // A sign or a cut-off answer is no symbol rate: the conversion error, the list left as it was.
  const int code = SymbolRateCode(session_->RegisterValue(kS210Echo));
  symbol_rate_list_->setCurrentIndex(code >= 1 && code <= symbol_rate_list_->count() ? code - 1
                                                                                     : -1);
  session_->EndRequest();
}

std::optional<QString> SpeedGroup::MsAssignment() const {
  for (const QComboBox* list : {protocol_list_, automatic_mode_list_, min_transmit_list_,
                                max_transmit_list_, min_receive_list_, max_receive_list_})
    if (list->currentIndex() < 0) return std::nullopt;
  const QStringList fields = {
      protocol_list_->currentText(),     QString::number(automatic_mode_list_->currentIndex()),
      min_transmit_list_->currentText(), max_transmit_list_->currentText(),
      min_receive_list_->currentText(),  max_receive_list_->currentText()};
  return QStringLiteral("+MS=") + fields.join(u',');
}

void SpeedGroup::OnWriteClicked() {
  // The two settings are independent: a chosen symbol rate goes out without the +MS lists.
  if (const std::optional<QString> ms = MsAssignment())
    session_->SendAndStore("AT" + platform::text::ToCp1251(*ms));
  if (symbol_rate_list_->currentIndex() >= 0)
    session_->SendAndStore("ATS210=" + QByteArray::number(symbol_rate_list_->currentIndex() + 1));
}

void SpeedGroup::OnAppendClicked() {
  if (const std::optional<QString> ms = MsAssignment()) AppendToInitString(init_string_, *ms);
}

}  // namespace tuner
