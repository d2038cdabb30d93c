// The tuner's main window: six tabs holding the setting groups, the information tab, help and
// exit, and the tray icon through which a minimised program is reached.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "platform/ui/link_label.h"
#include "platform/ui/page_control.h"
#include "tuner/firmware/firmware_gating.h"
#include "tuner/registers/busy_signal_group.h"
#include "tuner/registers/line_adaptation_group.h"
#include "tuner/registers/option_registers_group.h"
#include "tuner/registers/speed_group.h"
#include "tuner/registers/tone_dialing_group.h"
#include "tuner/registers/transmit_level_group.h"
#include "tuner/session/command_session.h"

namespace tuner {

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // The windows this one shows: the modem selection dialog and the busy-signal cadence editor.
  void SetSelectionDialog(QWidget* dialog, std::function<void()> show) {
    selection_dialog_ = dialog;
    show_selection_dialog_ = std::move(show);
  }
  void SetCadenceEditor(std::function<void()> open) { open_cadence_editor_ = std::move(open); }

  CommandSession& Session() { return *session_; }
  // The controls that the firmware gating decides.
  GatedControls Gated() const;
  // The modem component idle, the port closed and this window closed, which ends the program.
  void ClosingSequence();

  // The main window's set-up: modem information and firmware-dependent enabling. Runs at
  // creation and again when the modem selection dialog is created.
  void FormCreate();

  void SpeedButton1Click();  // "Помощь"
  void SpeedButton3Click();  // "Выход"
  void N2Click();            // tray "Выход"
  void N1Click();            // tray "Развернуть"
  void Label20Click();
  void Label22Click();
  void AppEvents1Minimize();
  void SpeedButton21Click();  // "Модем"
  void SpeedButton6Click();   // "Определить модель модема"
  void LMD3DEffectButton1Click();

  platform::ui::PageControl* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet5;
  QWidget* TabSheet2;
  QWidget* TabSheet4;
  QWidget* TabSheet3;
  QWidget* TabSheet6;

  // "Главная"
  BusySignalGroup* GroupBox1;
  QLabel* Label3;
  QLineEdit* Edit1;
  QToolButton* SpeedButton18;
  QToolButton* SpeedButton19;
  QToolButton* SpeedButton20;

  // "Уровни сигналов", "Регистры +", "Скорость", "Дополнительно"
  TransmitLevelGroup* LMDGroupBox1;
  LineAdaptationGroup* LMDGroupBox2;
  OptionRegistersGroup* GroupBox3;
  SpeedGroup* GroupBox4;
  ToneDialingGroup* GroupBox5;

  // "Информация"
  QLabel* Label1;
  QLabel* Label7;
  QLabel* Label15;
  QLabel* Label8;
  QLabel* Label16;
  QLabel* Label9;
  QLabel* Label17;
  QToolButton* SpeedButton21;
  QToolButton* SpeedButton6;
  QGroupBox* GroupBox2;
  QLabel* Label4;
  QLabel* Label18;
  QLabel* Label19;
  platform::ui::LinkLabel* Label20;
  QLabel* Label21;
  platform::ui::LinkLabel* Label22;

  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;

  // The modem component's event log; never shown.
  QPlainTextEdit* Memo1;

  QSystemTrayIcon* RxTrayIcon1;
  QMenu* RxPopupMenu1;
  QAction* N1;
  QAction* N2;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMainTab();
  void BuildInformationTab();
  void BuildTray();
  void ConnectHandlers();

  std::unique_ptr<CommandSession> session_;
  QWidget* selection_dialog_ = nullptr;
  std::function<void()> show_selection_dialog_;
  std::function<void()> open_cadence_editor_;
};

}  // namespace tuner
