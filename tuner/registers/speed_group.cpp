#include "tuner/registers/speed_group.h"

#include "platform/error.h"
#include "platform/ui/guard.h"
#include "tuner/common/code_page.h"
#include "tuner/common/form_builder.h"
#include "tuner/common/str_to_int.h"
#include "tuner/registers/bit_string.h"
#include "tuner/registers/init_string.h"
#include "tuner/registers/rate_lists.h"
#include "tuner/session/command_session.h"

namespace tuner {
namespace {

const QByteArray kMsEcho = "AT+MS?";
const QByteArray kS210Echo = "ATS210?";
constexpr int kMsFields = 6;
// From the start of the AT+MS? echo to the first field: the echo, "+MS:" and a blank.
constexpr qsizetype kFieldsOffset = 11;
// The OK behind the last field.
constexpr qsizetype kOkLength = 2;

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

QStringList MsReplyFields(const QByteArray& buffer) {
  const qsizetype p = buffer.indexOf(kMsEcho);
  const qsizetype q = buffer.indexOf(kS210Echo);
  if (p >= 0 && q >= 0) {
    const qsizetype length = q - p - kFieldsOffset - kOkLength;
    if (length >= 0) {
      QStringList fields = FromCodePage1251(buffer.mid(p + kFieldsOffset, length)).split(u',');
      if (fields.size() >= kMsFields) {
        fields[kMsFields - 1] = fields.mid(kMsFields - 1).join(u',');
        return fields.mid(0, kMsFields);
      }
    }
  }
  // Name what came back for AT+MS?, so that an ERROR shows as such.
  const QByteArray answer =
      p < 0 ? buffer.left(q < 0 ? buffer.size() : q)
            : buffer.mid(p + kMsEcho.size(), q > p ? q - p - kMsEcho.size() : -1);
  throw NotAnIntegerError(FromCodePage1251(answer));
}

int MsFieldValue(const QString& field) {
  qsizetype start = 0;
  while (start < field.size() && (field[start] == u' ' || field[start] == u'\t')) ++start;
  return StrToInt(field.mid(start));
}

int SymbolRateCode(int s210) {
  if (s210 < 0) return 0;  // a modem never reports one; the bit string has no form for it
  return BitStringToNumber(NumberToBitString(s210).left(3) + QStringLiteral("00000"));
}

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
  using platform::ui::Guard;
  connect(SpeedButton9, &QToolButton::clicked, this, Guard([this] { SpeedButton9Click(); }));
  connect(SpeedButton10, &QToolButton::clicked, this, Guard([this] { SpeedButton10Click(); }));
  connect(SpeedButton11, &QToolButton::clicked, this, Guard([this] { SpeedButton11Click(); }));
  // activated, unlike currentIndexChanged, comes only from the user's choice.
  connect(ComboBox2, &QComboBox::activated, this, Guard([this] { ComboBox2Change(); }));
  session.SetParser(request::kSpeed, [this](const QByteArray&) { ParseSpeed(); });
}

void SpeedGroup::FillRateLists(const QString& protocol) {
  const std::optional<ProtocolRates> rates = RatesForProtocol(protocol);
  if (!rates) return;
  Refill(ComboBox5, rates->min_transmit);
  Refill(ComboBox6, rates->max_transmit);
  Refill(ComboBox3, rates->min_receive);
  Refill(ComboBox4, rates->max_receive);
}

void SpeedGroup::ComboBox2Change() { FillRateLists(ComboBox2->currentText()); }

void SpeedGroup::SpeedButton9Click() {
  session_->BeginRequest(request::kSpeed);
  session_->SendCommand("ATE1\r");
  session_->SendCommand(kMsEcho + '\r');
  session_->SendCommand(kS210Echo + '\r');
}

void SpeedGroup::ParseSpeed() {
  const QStringList fields = MsReplyFields(session_->Buffer());
  FillRateLists(fields[0]);
  const int protocol = ComboBox2->findText(fields[0], Qt::MatchExactly | Qt::MatchCaseSensitive);
  ComboBox2->setCurrentIndex(protocol < 0 ? 0 : protocol);
  SelectRate(ComboBox3, MsFieldValue(fields[4]));
  SelectRate(ComboBox4, MsFieldValue(fields[5]));
  SelectRate(ComboBox5, MsFieldValue(fields[2]));
  SelectRate(ComboBox6, MsFieldValue(fields[3]));
  const int automatic = MsFieldValue(fields[1]);
  ComboBox9->setCurrentIndex(automatic == 0 || automatic == 1 ? automatic : -1);
  const int code = SymbolRateCode(session_->ValueAfterEcho(kS210Echo).value);
  ComboBox8->setCurrentIndex(code >= 1 && code <= ComboBox8->count() ? code - 1 : -1);
  session_->EndRequest();
}

std::optional<QString> SpeedGroup::MsAssignment() const {
  for (const QComboBox* list : {ComboBox2, ComboBox9, ComboBox5, ComboBox6, ComboBox3, ComboBox4})
    if (list->currentIndex() < 0) return std::nullopt;
  const QStringList fields = {ComboBox2->currentText(), QString::number(ComboBox9->currentIndex()),
                              ComboBox5->currentText(), ComboBox6->currentText(),
                              ComboBox3->currentText(), ComboBox4->currentText()};
  return QStringLiteral("+MS=") + fields.join(u',');
}

void SpeedGroup::SpeedButton10Click() {
  // The two settings are independent: a chosen symbol rate goes out without the +MS lists.
  if (const std::optional<QString> ms = MsAssignment())
    session_->SendAndStore("AT" + ToCodePage1251(*ms));
  if (ComboBox8->currentIndex() >= 0)
    session_->SendAndStore("ATS210=" + QByteArray::number(ComboBox8->currentIndex() + 1));
}

void SpeedGroup::SpeedButton11Click() {
  if (const std::optional<QString> ms = MsAssignment()) AppendToInitString(init_string_, *ms);
}

}  // namespace tuner
