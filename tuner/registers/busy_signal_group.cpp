#include "tuner/registers/busy_signal_group.h"

#include "platform/ui/guard.h"
#include "tuner/common/code_page.h"
#include "tuner/common/form_builder.h"
#include "tuner/registers/init_string.h"
#include "tuner/session/command_session.h"

namespace tuner {

BusySignalGroup::BusySignalGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Сигнал \"Линия занята\""), tab) {
  setObjectName(QStringLiteral("GroupBox1"));
  setGeometry(24, 8, 297, 185);
  Label10 = form::Label(this, "Label10", 8, 32, QStringLiteral("Минимальное время сигнала"));
  Label11 = form::Label(this, "Label11", 8, 56, QStringLiteral("Максимальное время сигнала"));
  Label12 = form::Label(this, "Label12", 8, 80, QStringLiteral("Минимальное время паузы"));
  Label13 = form::Label(this, "Label13", 8, 104, QStringLiteral("Максимальное время паузы"));
  Label14 = form::Label(this, "Label14", 8, 128, QStringLiteral("Количество циклов сигнала"));
  Edit2 = form::Edit(this, "Edit2", 176, 24, 97);
  Edit3 = form::Edit(this, "Edit3", 176, 48, 97);
  Edit4 = form::Edit(this, "Edit4", 176, 72, 97);
  Edit5 = form::Edit(this, "Edit5", 176, 96, 97);
  Edit6 = form::Edit(this, "Edit6", 176, 120, 97);
  SpeedButton4 = form::FlatButton(this, "SpeedButton4", 8, 152, 81, 22, QStringLiteral("Считать"));
  SpeedButton5 =
      form::FlatButton(this, "SpeedButton5", 88, 152, 81, 22, QStringLiteral("Записать"));
  SpeedButton8 =
      form::FlatButton(this, "SpeedButton8", 168, 152, 81, 22, QStringLiteral("В строку"));
  LMD3DEffectButton1 = form::FlatButton(this, "LMD3DEffectButton1", 256, 152, 26, 26, QString());
  LMD3DEffectButton1->setAutoRaise(false);
  LMD3DEffectButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  LMD3DEffectButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  LMD3DEffectButton1->setEnabled(false);  // until the first read has sent its queries
}

QList<BusySignalGroup::Register> BusySignalGroup::Registers() const {
  return {{"S203", Edit2}, {"S204", Edit3}, {"S205", Edit4}, {"S206", Edit5}, {"S207", Edit6}};
}

void BusySignalGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
  using platform::ui::Guard;
  connect(SpeedButton4, &QToolButton::clicked, this, Guard([this] { SpeedButton4Click(); }));
  connect(SpeedButton5, &QToolButton::clicked, this, Guard([this] { SpeedButton5Click(); }));
  connect(SpeedButton8, &QToolButton::clicked, this, Guard([this] { SpeedButton8Click(); }));
  session.SetParser(request::kBusySignal, [this](const QByteArray&) { ParseBusySignal(); });
}

void BusySignalGroup::SpeedButton4Click() {
  session_->BeginRequest(request::kBusySignal);
  session_->SendCommand("ATE1\r");
  for (const Register& r : Registers()) session_->SendCommand(QByteArray("AT") + r.name + "?\r");
  LMD3DEffectButton1->setEnabled(true);
}

void BusySignalGroup::ParseBusySignal() {
  QStringList pieces;
  for (const Register& r : Registers())
    pieces << session_->ValueAfterEcho(QByteArray("AT") + r.name + '?').text;
  const QList<Register> registers = Registers();
  for (int i = 0; i < registers.size(); ++i) registers[i].edit->setText(pieces[i]);
  session_->EndRequest();
}

void BusySignalGroup::SpeedButton5Click() {
  session_->BeginRequest(request::kBusySignalWrite);
  for (const Register& r : Registers())
    if (r.edit->text().isEmpty()) return;
  // The values go out exactly as typed; the modem judges them.
  for (const Register& r : Registers())
    session_->SendCommand(QByteArray("AT") + r.name + '=' + ToCodePage1251(r.edit->text()) + '\r');
  session_->SendCommand("AT&w&w0&w1\r");
  session_->SendCommand("ATZ\r");
  session_->SetRequestKind(request::kBusySignalWrite);
}

void BusySignalGroup::SpeedButton8Click() {
  QString fragment;
  for (const Register& r : Registers())
    fragment += QString::fromLatin1(r.name) + QLatin1Char('=') + r.edit->text();
  AppendToInitString(init_string_, fragment);
}

}  // namespace tuner
