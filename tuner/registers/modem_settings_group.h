// The group "Настройки модема" on the tab "Дополнительно": every setting of the modem saved into a
// settings file before a firmware update, and put back after it. A progress dialog names the
// group being read or written and lets the user stop between groups; one box sums up at the end.
// The firmware gating leaves the group alone: a modem of unknown firmware still has the groups
// that every firmware has.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <functional>

#include "platform/ui/message_boxes.h"
#include "tuner/core/backup/settings_transfer.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/dialer_sync.h"

namespace tuner {

class ModemSettingsGroup : public QGroupBox {
  Q_OBJECT
 public:
  // Asks for a file: given where to start (the suggested file for a save, the folder for a
  // restore), returns the file chosen, empty when the user cancels.
  using FileChooser = std::function<QString(const QString& start)>;

  ModemSettingsGroup(QWidget* tab, platform::ui::MessageBoxes& boxes);

  // Connects the buttons. `identified` runs after a run that identified the modem, so that the
  // window shows its firmware and fits its groups to it, as after "Определить модель модема".
  // `dialers` writes the section for wvdial, and keeps it in step after a restore that stored
  // the init string.
  void Attach(CommandSession& session, std::function<void()> identified, DialerSync& dialers);

  // Qt's file dialogs unless replaced (tests choose for the user).
  void SetFileChoosers(FileChooser save, FileChooser open);

  // The text of the summary box: what the run did, and what became of the file.
  static QString SummaryText(const QString& title, const TransferReport& report,
                             const QString& file_outcome);

 private:
  void OnSaveClicked();
  void OnRestoreClicked();
  // Runs `run` on a transfer whose progress the dialog shows, then lets the window catch up
  // with an identification the run made.
  void WithProgress(const std::function<TransferReport(SettingsTransfer&)>& run);

  QLabel* note_label_;
  QToolButton* save_button_;
  QToolButton* restore_button_;
  QToolButton* wvdial_button_;

  CommandSession* session_ = nullptr;
  std::function<void()> identified_;
  DialerSync* dialers_ = nullptr;
  platform::ui::MessageBoxes& boxes_;
  FileChooser choose_save_;
  FileChooser choose_open_;
};

}  // namespace tuner
