/*
 * Builds the group and runs a save or a restore from the choice of a file to the summary box.
 * Attach() comes before any click can work, as it stores the session and connects the buttons. A
 * save checks its target, reads the modem into memory and writes the file last; a restore parses
 * the file and asks its question before the modem is involved. Both run through WithProgress(),
 * which makes a dialog and a transfer for that one run.
 */
#include "tuner/registers/modem_settings_group.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "tuner/core/backup/settings_file_io.h"
#include "tuner/core/modems/chosen_modem.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

const QString kFileFilter = QStringLiteral("Настройки модема (*.txt);;Все файлы (*)");

// Where the file dialogs start: the documents folder, else the home folder (the documents folder
// is named even where it does not exist, and a dialog would then start in the current folder).
QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// "Zentrik_KTRV2_2026-05-01.txt": the model's name without what a file name should not hold.
QString SuggestedFileName() {
  QString model = ChosenModemModel();
  // Each run of other characters becomes one underscore, so a space and a bracket side by side
  // give a single one. Without the Unicode option \w covers ASCII only, so Cyrillic letters are
  // replaced too.
  model.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
  // Set after the replacement, which would turn this Cyrillic word into an underscore.
  if (model.isEmpty()) model = QStringLiteral("модем");
  return model + u'_' + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".txt");
}

}  // namespace

ModemSettingsGroup::ModemSettingsGroup(QWidget* tab, platform::ui::MessageBoxes& boxes)
    : QGroupBox(QStringLiteral("Настройки модема"), tab), boxes_(boxes) {
  setObjectName(QStringLiteral("ModemSettingsBox"));
  setGeometry(platform::ui::Scaled(QRect(8, 128, 313, 135)));
  note_label_ = form::Label(this, "ModemSettingsNote", 8, 20,
                            QStringLiteral("Перед обновлением микропрограммы сохраните настройки "
                                           "модема в файл, а после него восстановите их."));
  // Wrapped across the box, and as tall as its lines need at any font (it is sized to its text as
  // its page comes up, and again at a font change).
  note_label_->setWordWrap(true);
  note_label_->setMinimumSize(platform::ui::Scaled(QSize(297, 40)));
  save_button_ = form::FlatButton(this, "SaveSettingsButton", 8, 68, 146, 25,
                                  QStringLiteral("Сохранить в файл…"));
  restore_button_ = form::FlatButton(this, "RestoreSettingsButton", 159, 68, 146, 25,
                                     QStringLiteral("Восстановить из файла…"));
  // Where the init string goes once the modem is tuned: the dialer's configuration.
  wvdial_button_ = form::FlatButton(this, "WvdialSectionButton", 8, 98, 146, 25,
                                    QStringLiteral("Раздел для wvdial"));
  // Both choosers return an empty path on cancel, which the click handlers take as the sign to
  // stop.
  choose_save_ = [this](const QString& start) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить настройки модема"), start,
                                        kFileFilter);
  };
  choose_open_ = [this](const QString& start) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Восстановить настройки модема"),
                                        start, kFileFilter);
  };
}

// Meant to be called once: a second call would connect the buttons again, and each click would run
// twice. The session and the dialers are kept by address, so they have to live as long as the
// buttons can be clicked.
void ModemSettingsGroup::Attach(CommandSession& session, QLineEdit* init_string,
                                std::function<void()> identified, DialerSync& dialers) {
  session_ = &session;
  init_string_ = init_string;
  identified_ = std::move(identified);
  dialers_ = &dialers;
  using platform::ui::Guard;
  connect(save_button_, &QToolButton::clicked, this, Guard(boxes_, [this] { OnSaveClicked(); }));
  connect(restore_button_, &QToolButton::clicked, this,
          Guard(boxes_, [this] { OnRestoreClicked(); }));
  connect(wvdial_button_, &QToolButton::clicked, this,
          Guard(boxes_, [this] { dialers_->WriteSection(); }));
}

// Both arguments must hold something callable, as the handlers call them without a test.
void ModemSettingsGroup::SetFileChoosers(FileChooser save, FileChooser open) {
  choose_save_ = std::move(save);
  choose_open_ = std::move(open);
}

QString ModemSettingsGroup::SummaryText(const QString& title, const TransferReport& report,
                                        const QString& file_outcome) {
  QString text = title + QStringLiteral("\n\n") + ReportText(report);
  // A restore passes an empty outcome, and its text then ends with the report.
  if (!file_outcome.isEmpty()) text += QStringLiteral("\n\n") + file_outcome;
  return text;
}

void ModemSettingsGroup::WithProgress(const std::function<void(SettingsTransfer&)>& run) {
  QProgressDialog progress(window());
  progress.setObjectName(QStringLiteral("ModemSettingsProgress"));
  progress.setWindowTitle(platform::ui::ApplicationTitle());
  progress.setCancelButtonText(QStringLiteral("Отмена"));
  progress.setWindowModality(Qt::WindowModal);
  // Shows the dialog from the first step instead of after Qt's default delay.
  progress.setMinimumDuration(0);
  // By default a dialog that reaches its maximum resets and hides itself; with both switched off
  // it stays up until the run returns.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // Declared after the dialog and so destroyed before it, since the step callback holds a
  // reference to the dialog.
  SettingsTransfer transfer(
      *session_,
      [&](const TransferStep& step) {
        // The maximum goes first so that the value below is measured against this step's total.
        progress.setMaximum(step.total);
        progress.setLabelText(step.text);
        // For a modal dialog setValue() also processes events, which lets a click on the cancel
        // button arrive. That is why wasCanceled() is asked after it; false then tells the
        // transfer to stop.
        progress.setValue(step.done);
        return !progress.wasCanceled();
      },
      identified_);
  run(transfer);
}

void ModemSettingsGroup::OnSaveClicked() {
  const QString path = choose_save_(QDir(DocumentsFolder()).filePath(SuggestedFileName()));
  if (path.isEmpty()) return;
  try {
    // Checked before the run, so that an unsuitable target is reported before the user has waited
    // for the modem to be read.
    CheckBackupTarget(path);
  } catch (const platform::Error& error) {
    boxes_.ShowError(QStringLiteral("Настройки не сохранены, модему ничего не отправлено:\n%1")
                         .arg(error.Message()));
    return;
  }
  BackupResult result;
  WithProgress([&](SettingsTransfer& transfer) { result = transfer.Backup(); });
  // This text stands when the run brought back no file contents to write.
  QString outcome = QStringLiteral("Файл настроек не записан.");
  if (result.file) {
    try {
      outcome = BackupWriteText(path, WriteBackup(path, *result.file));
    } catch (const platform::Error& error) {
      // The error becomes part of the summary instead of leaving the handler, so the user still
      // sees what the run itself did.
      outcome = error.Message();
    }
  }
  boxes_.ShowMessage(
      SummaryText(QStringLiteral("Сохранение настроек модема"), result.report, outcome));
}

void ModemSettingsGroup::OnRestoreClicked() {
  const QString path = choose_open_(DocumentsFolder());
  if (path.isEmpty()) return;
  SettingsFile file;
  try {
    // Reading and parsing both finish before WithProgress() is called, so either failure returns
    // with the modem untouched. A SettingsFileError is shown with the file's path added; another
    // platform::Error is shown with its own text.
    file = ParseSettingsFile(ReadSettingsFileBytes(path));
  } catch (const SettingsFileError& error) {
    boxes_.ShowError(QStringLiteral("Файл %1 не подходит, модему ничего не отправлено:\n%2")
                         .arg(path, error.Message()));
    return;
  } catch (const platform::Error& error) {
    boxes_.ShowError(error.Message() + QStringLiteral("\nМодему ничего не отправлено."));
    return;
  }
  // Asked before the run: a box in the middle of it would hand the port's events over.
  const bool with_init_string =
      file.init_string &&
      boxes_.AskYesNo(
          QStringLiteral("В файле есть строка инициализации модема:\n%1\n\nЗаписать её в "
                         "настройки выбранного модема?")
              .arg(*file.init_string));
  // Filled in by the run below, which has ended when WithProgress() returns. A file without an
  // init string raises no question and passes false for it.
  TransferReport report;
  WithProgress(
      [&](SettingsTransfer& transfer) { report = transfer.Restore(file, with_init_string); });
  // As after "Читать": a later "Записать" of the box must not put back what it showed before.
  if (report.init_string == InitStringResult::kRestored && init_string_)
    init_string_->setText(*file.init_string);
  boxes_.ShowMessage(SummaryText(
      QStringLiteral("Восстановление настроек модема из файла %1").arg(path), report, {}));
  // Runs after the summary, so an error box about the wvdial section follows the report. A
  // declined or unsuccessful init string leaves that section alone.
  if (report.init_string == InitStringResult::kRestored) dialers_->KeepInStep();
}

}  // namespace tuner
