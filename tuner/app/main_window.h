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

#include "platform/ui/deferred_boxes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/link_label.h"
#include "platform/ui/page_control.h"
#include "tuner/app/firmware_gating.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/busy_signal_group.h"
#include "tuner/registers/line_adaptation_group.h"
#include "tuner/registers/modem_settings_group.h"
#include "tuner/registers/option_registers_group.h"
#include "tuner/registers/slider_register_group.h"
#include "tuner/registers/speed_group.h"

namespace tuner {

class MainWindow : public QWidget, private SessionObserver {
  Q_OBJECT
 public:
  // The event log keeps the latest lines only: a line that sends CONNECT without end must not
  // fill the memory with a log that nobody reads.
  static constexpr int kMaxEventLogLines = 1000;

  // `desktop`: the boxes, the opener of the help file and the links, and the tray's presence.
  // `store_readable` false: the settings store could not be read (the program has said so), and
  // the set-up applies the rule for a store without `version` without reading it.
  explicit MainWindow(const platform::ui::Desktop& desktop, bool store_readable = true);
  ~MainWindow() override;

  // The windows this one shows: the modem selection dialog and the busy-signal cadence editor.
  void SetSelectionDialog(QWidget* dialog, std::function<void()> show) {
    selection_dialog_ = dialog;
    show_selection_dialog_ = std::move(show);
  }
  void SetCadenceEditor(std::function<void()> open) { open_cadence_editor_ = std::move(open); }

  CommandSession& Session() { return *session_; }
  // The controls that the firmware gating decides.
  GatedControls Gated() const;
  // The port closed and this window closed, which ends the program.
  void ClosingSequence();

  // The main window's set-up: modem information and firmware-dependent enabling. Runs at
  // creation and again when the modem selection dialog is created.
  void SetUpFromSettings();

  // The busy-signal group, whose boxes the cadence editor reads and fills.
  BusySignalGroup& BusySignal() { return *busy_signal_group_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // What the command session tells: the log line is kept, the window hidden, and the messages
  // shown once the operation at hand has returned.
  void OnResultLine(const QString& line) override;
  void OnNoModemStored() override;
  void OnTraceFailed(const QString& message) override;
  void OnEventError(const QString& message) override;

  void OnHelpClicked();
  void OnExitClicked();
  void OnExitFromTray();
  void OnRestoreFromTray();
  void OnBetaSiteClicked();
  void OnMakerSiteClicked();
  void OnMinimized();
  void OnModemClicked();
  void OnIdentifyClicked();
  void OnCadenceEditorClicked();
  // Shows the window again once no box is open any more.
  void ShowAfterBoxes();

  platform::ui::PageControl* pages_;
  QWidget* main_tab_;
  QWidget* levels_tab_;
  QWidget* registers_tab_;
  QWidget* speed_tab_;
  QWidget* information_tab_;
  QWidget* extra_tab_;

  BusySignalGroup* busy_signal_group_;
  QLabel* init_string_caption_;
  QLineEdit* init_string_edit_;
  QToolButton* read_init_string_button_;
  QToolButton* write_init_string_button_;
  QToolButton* clear_init_string_button_;

  SliderRegisterGroup* transmit_level_group_;
  LineAdaptationGroup* line_adaptation_group_;
  OptionRegistersGroup* option_registers_group_;
  SpeedGroup* speed_group_;
  SliderRegisterGroup* tone_dialing_group_;
  ModemSettingsGroup* modem_settings_group_;

  QLabel* version_label_;
  QLabel* modem_caption_;
  QLabel* modem_label_;
  QLabel* series_caption_;
  QLabel* series_label_;
  QLabel* firmware_caption_;
  QLabel* firmware_label_;
  QToolButton* modem_button_;
  QToolButton* identify_button_;
  QGroupBox* contacts_group_;
  QLabel* developer_note_label_;
  QLabel* contacts_caption_;
  QLabel* beta_site_caption_;
  platform::ui::LinkLabel* beta_site_link_;
  QLabel* maker_site_caption_;
  platform::ui::LinkLabel* maker_site_link_;

  QToolButton* help_button_;
  QToolButton* exit_button_;

  // The modem component's event log; never shown.
  QPlainTextEdit* event_log_;

  QSystemTrayIcon* tray_icon_;
  QMenu* tray_menu_;
  QAction* restore_action_;
  QAction* exit_action_;

  void BuildMainTab();
  void BuildInformationTab();
  void BuildTray();
  void ConnectHandlers();

  const bool store_readable_;
  const platform::ui::Desktop desktop_;
  platform::ui::DeferredBoxes deferred_boxes_;
  std::unique_ptr<CommandSession> session_;
  QWidget* selection_dialog_ = nullptr;
  std::function<void()> show_selection_dialog_;
  std::function<void()> open_cadence_editor_;
};

}  // namespace tuner
