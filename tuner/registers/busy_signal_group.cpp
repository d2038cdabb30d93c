#include "tuner/registers/busy_signal_group.h"

#include "tuner/common/form_builder.h"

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

}  // namespace tuner
