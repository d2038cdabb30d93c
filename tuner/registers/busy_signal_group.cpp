#include "tuner/registers/busy_signal_group.h"

#include "platform/text/code_page.h"
#include "platform/ui/guard.h"
#include "tuner/app/form_builder.h"
#include "tuner/core/command_session.h"
#include "tuner/registers/init_string.h"

namespace tuner {

BusySignalGroup::BusySignalGroup(QWidget* tab)
    : QGroupBox(QStringLiteral("Сигнал \"Линия занята\""), tab) {
  setObjectName(QStringLiteral("GroupBox1"));
  setGeometry(24, 8, 297, 185);
  min_tone_caption_ =
      form::Label(this, "Label10", 8, 32, QStringLiteral("Минимальное время сигнала"));
  max_tone_caption_ =
      form::Label(this, "Label11", 8, 56, QStringLiteral("Максимальное время сигнала"));
  min_pause_caption_ =
      form::Label(this, "Label12", 8, 80, QStringLiteral("Минимальное время паузы"));
  max_pause_caption_ =
      form::Label(this, "Label13", 8, 104, QStringLiteral("Максимальное время паузы"));
  cycles_caption_ =
      form::Label(this, "Label14", 8, 128, QStringLiteral("Количество циклов сигнала"));
  min_tone_edit_ = form::Edit(this, "Edit2", 176, 24, 97);
  max_tone_edit_ = form::Edit(this, "Edit3", 176, 48, 97);
  min_pause_edit_ = form::Edit(this, "Edit4", 176, 72, 97);
  max_pause_edit_ = form::Edit(this, "Edit5", 176, 96, 97);
  cycles_edit_ = form::Edit(this, "Edit6", 176, 120, 97);
  read_button_ = form::FlatButton(this, "SpeedButton4", 8, 152, 81, 22, QStringLiteral("Считать"));
  write_button_ =
      form::FlatButton(this, "SpeedButton5", 88, 152, 81, 22, QStringLiteral("Записать"));
  append_button_ =
      form::FlatButton(this, "SpeedButton8", 168, 152, 81, 22, QStringLiteral("В строку"));
  cadence_editor_button_ =
      form::FlatButton(this, "LMD3DEffectButton1", 256, 152, 26, 26, QString());
  cadence_editor_button_->setAutoRaise(false);
  cadence_editor_button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  cadence_editor_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cadence_editor_button_->setEnabled(false);  // until the first read has sent its queries
}

QList<BusySignalGroup::Register> BusySignalGroup::Registers() const {
  return {{"S203", min_tone_edit_},
          {"S204", max_tone_edit_},
          {"S205", min_pause_edit_},
          {"S206", max_pause_edit_},
          {"S207", cycles_edit_}};
}

void BusySignalGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
  using platform::ui::Guard;
  connect(read_button_, &QToolButton::clicked, this, Guard([this] { OnReadClicked(); }));
  connect(write_button_, &QToolButton::clicked, this, Guard([this] { OnWriteClicked(); }));
  connect(append_button_, &QToolButton::clicked, this, Guard([this] { OnAppendClicked(); }));
  session.SetParser(request::kBusySignal, [this](const QByteArray&) { ParseBusySignal(); });
}

void BusySignalGroup::OnReadClicked() {
  QList<QByteArray> queries;
  for (const Register& r : Registers()) queries << QByteArray("AT") + r.name + '?';
  session_->BeginRead(request::kBusySignal, queries);
  cadence_editor_button_->setEnabled(true);
}

void BusySignalGroup::ParseBusySignal() {
  QStringList pieces;
  for (const Register& r : Registers())
    pieces << session_->ValueAfterEcho(QByteArray("AT") + r.name + '?').text;
  const QList<Register> registers = Registers();
  for (int i = 0; i < registers.size(); ++i) registers[i].edit->setText(pieces[i]);
  session_->EndRequest();
}

void BusySignalGroup::OnWriteClicked() {
  session_->BeginRequest(request::kBusySignalWrite);
  for (const Register& r : Registers())
    if (r.edit->text().isEmpty()) return;
  // The values go out exactly as typed; the modem judges them.
  for (const Register& r : Registers())
    session_->SendCommand(QByteArray("AT") + r.name + '=' +
                          platform::text::ToCp1251(r.edit->text()) + '\r');
  session_->SendCommand("AT&w&w0&w1\r");
  session_->SendCommand("ATZ\r");
  session_->SetRequestKind(request::kBusySignalWrite);
}

void BusySignalGroup::OnAppendClicked() {
  QString fragment;
  for (const Register& r : Registers())
    fragment += QString::fromLatin1(r.name) + QLatin1Char('=') + r.edit->text();
  AppendToInitString(init_string_, fragment);
}

}  // namespace tuner
