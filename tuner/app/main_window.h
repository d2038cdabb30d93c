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
#include <optional>

#include "platform/ui/deferred_boxes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/lazy_page.h"
#include "platform/ui/link_label.h"
#include "platform/ui/page_control.h"
#include "tuner/app/firmware_gating.h"
#include "tuner/app/identification.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/busy_signal_group.h"
#include "tuner/registers/dialer_sync.h"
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
  // `scan` lists the machine's ports, for the stable names the dialers are given.
  explicit MainWindow(const platform::ui::Desktop& desktop, bool store_readable = true,
                      platform::devices::PortScan scan = platform::devices::EnumerateSerialPorts);
  ~MainWindow() override;

  // The windows this one shows: the modem selection dialog and the busy-signal cadence editor.
  void SetSelectionDialog(QWidget* dialog, std::function<void()> show) {
    selection_dialog_ = dialog;
    show_selection_dialog_ = std::move(show);
  }
  void SetCadenceEditor(std::function<void()> open) { open_cadence_editor_ = std::move(open); }

  CommandSession& Session() { return *session_; }
  // The controls that the firmware gating decides; those of pages not built yet are null, and
  // what the gating gives them is kept for the page to take when it is built.
  GatedControls Gated();
  // Builds the pages not built yet. The current page is built before the window is first shown
  // and the others once it is on screen, or at once when their tab is chosen earlier.
  void BuildAllPages();
  // The program's icon in the tray, where there is one. Once the window is on screen (and at a
  // minimise), not before: making the icon asks the session bus for the desktop's tray.
  void PlaceTrayIcon();
  // The port closed and this window closed, which ends the program.
  void ClosingSequence();

  // After a new modem or port choice: the dialers' configuration follows (DialerSync).
  void KeepDialersInStep() { dialer_sync_.KeepInStep(); }

  // The main window's set-up: modem information and firmware-dependent enabling. Runs at
  // creation and again when the modem selection dialog is created.
  void SetUpFromSettings();

  // The busy-signal group, whose boxes the cadence editor reads and fills.
  BusySignalGroup& BusySignal() { return *busy_signal_group_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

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
  platform::ui::LazyPage* levels_tab_;
  platform::ui::LazyPage* registers_tab_;
  platform::ui::LazyPage* speed_tab_;
  platform::ui::LazyPage* information_tab_;
  platform::ui::LazyPage* extra_tab_;

  BusySignalGroup* busy_signal_group_;
  QLabel* init_string_caption_;
  QLineEdit* init_string_edit_;
  QToolButton* read_init_string_button_;
  QToolButton* write_init_string_button_;
  QToolButton* clear_init_string_button_;

  // On the pages built later: null until then.
  SliderRegisterGroup* transmit_level_group_ = nullptr;
  LineAdaptationGroup* line_adaptation_group_ = nullptr;
  OptionRegistersGroup* option_registers_group_ = nullptr;
  SpeedGroup* speed_group_ = nullptr;
  SliderRegisterGroup* tone_dialing_group_ = nullptr;
  ModemSettingsGroup* modem_settings_group_ = nullptr;

  QLabel* version_label_ = nullptr;
  QLabel* modem_caption_ = nullptr;
  QLabel* modem_label_ = nullptr;
  QLabel* series_caption_ = nullptr;
  QLabel* series_label_ = nullptr;
  QLabel* firmware_caption_ = nullptr;
  QLabel* firmware_label_ = nullptr;
  QToolButton* modem_button_ = nullptr;
  QToolButton* identify_button_ = nullptr;
  QGroupBox* contacts_group_ = nullptr;
  QLabel* developer_note_label_ = nullptr;
  QLabel* contacts_caption_ = nullptr;
  QLabel* beta_site_caption_ = nullptr;
  platform::ui::LinkLabel* beta_site_link_ = nullptr;
  QLabel* maker_site_caption_ = nullptr;
  platform::ui::LinkLabel* maker_site_link_ = nullptr;

  QToolButton* help_button_;
  QToolButton* exit_button_;

  // The modem component's event log; never shown, and made with its first line: most runs
  // write none.
  QPlainTextEdit* event_log_ = nullptr;

  // Made when first wanted (TrayIcon()).
  QSystemTrayIcon* tray_icon_ = nullptr;
  QMenu* tray_menu_;
  QAction* restore_action_;
  QAction* exit_action_;

  void BuildMainTab();
  void BuildLevelsTab();
  void BuildRegistersTab();
  void BuildSpeedTab();
  void BuildInformationTab();
  void BuildExtraTab();
  void BuildTrayMenu();
  QSystemTrayIcon* TrayIcon();
  void LogEvent(const QString& line);
  void ConnectHandlers();
  // What the gating and the set-up gave the controls of `page` before it was built.
  void CatchUp(QWidget* page);
  // The stored modem's maker, series and firmware on the information tab, and kept for it:
  // the store is read when the set-up or an identification asks, not when the page is built.
  void ShowStoredModemInfo();
  void ShowKeptModemInfo();

  const bool store_readable_;
  const platform::ui::Desktop desktop_;
  platform::ui::DeferredBoxes deferred_boxes_;
  // The dialers' configuration kept in step with the init string and the modem choice; what
  // becomes of it goes into the event log.
  DialerSync dialer_sync_;
  std::unique_ptr<CommandSession> session_;
  GatingRecord gating_record_;
  std::optional<ModemInfo> modem_info_;
  bool shown_before_ = false;
  QWidget* selection_dialog_ = nullptr;
  std::function<void()> show_selection_dialog_;
  std::function<void()> open_cadence_editor_;
};

}  // namespace tuner
