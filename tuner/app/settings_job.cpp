/*
 * Carries out a backup or a restore from the command line and turns its outcome into an exit
 * status. Each run checks the path or the file first, so a mistake there ends it before a session
 * exists. It then opens a CommandSession that reports to a ConsoleObserver, starts the trace, lets
 * SettingsTransfer do the work and prints its report. Reports go to `out` and failures to `err`.
 */
#include "tuner/app/settings_job.h"

#include <QDir>
#include <QFileInfo>

#include "platform/error.h"
#include "platform/ui/command_line.h"
#include "tuner/app/dialer_job.h"
#include "tuner/core/backup/restore_plan.h"
#include "tuner/core/backup/settings_file_io.h"
#include "tuner/core/backup/settings_transfer.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

constexpr int kIncomplete = 1;

// What the session tells, said on standard error; the run's report says the rest.
class ConsoleObserver : public SessionObserver {
 public:
  // Keeps only a reference, so the stream must outlive the observer.
  explicit ConsoleObserver(QTextStream& err) : err_(err) {}
  void OnResultLine(const QString&) override {}
  void OnNoModemStored() override {}
  void OnTraceFailed(const QString& message) override { err_ << "dial: " << message << '\n'; }
  void OnEventError(const QString& message) override { err_ << "dial: " << message << '\n'; }

 private:
  QTextStream& err_;
};

// An empty result means that the file holds no init string; the caller then prints no line for it.
QString InitStringPlan(const SettingsFile& file, bool with_init_string) {
  if (!file.init_string) return {};
  return with_init_string
             ? QStringLiteral("Строка инициализации: записывается в USERINIT выбранного модема")
             : QStringLiteral("Строка инициализации: не записывается (нужен --with-init-string)");
}

}  // namespace

int RunBackup(const QString& path, const QString& trace_path, QTextStream& out, QTextStream& err) {
  const QFileInfo target(path);
  // The file itself need not exist yet, only its folder: for `saves/a.txt` that is `saves`.
  if (target.isDir() || !target.absoluteDir().exists()) {
    err << "dial: " << path << ": " << QStringLiteral("здесь не может быть файла настроек") << '\n';
    return platform::ui::kUsageStatus;
  }
  // Declared before the session that refers to it, so that it is destroyed after the session.
  ConsoleObserver observer(err);
  CommandSession session(observer);
  session.StartTrace(trace_path);
  const BackupResult result = SettingsTransfer(session).Backup();
  out << ReportText(result.report) << '\n';
  // The report is already printed here, so a run that yields no file still tells what became of
  // the groups.
  if (!result.file) {
    err << "dial: " << QStringLiteral("файл настроек не записан") << '\n';
    return kIncomplete;
  }
  try {
    WriteSettingsFileAtomically(path, SettingsFileText(*result.file));
  } catch (const platform::Error& error) {
    err << "dial: " << error.Message() << '\n';
    return kIncomplete;
  }
  out << QStringLiteral("Настройки сохранены в файл %1").arg(path) << '\n';
  // A file can be written from an incomplete report: the run then names the file and still returns
  // 1.
  return result.report.Complete() ? 0 : kIncomplete;
}

int RunRestore(const QString& path, bool with_init_string, bool dry_run, const QString& trace_path,
               QTextStream& out, QTextStream& err) {
  SettingsFile file;
  try {
    file = ParseSettingsFile(ReadSettingsFileBytes(path));
  } catch (const SettingsFileError& error) {
    err << "dial: " << path << ", " << error.Message() << '\n';
    return platform::ui::kUsageStatus;
  } catch (const platform::Error& error) {
    err << "dial: " << error.Message() << '\n';
    return platform::ui::kUsageStatus;
  }

  // Leaves before a session or a trace is opened, so `trace_path` has no effect here. The status
  // is 0 even when a refusal is printed, as the plan itself was made.
  if (dry_run) {
    const ModemIdentity modem{ReadSetting(kModem), ReadSetting(kVersion)};
    out << PlanText(PlanRestore(file, modem), modem) << '\n';
    if (const QString line = InitStringPlan(file, with_init_string); !line.isEmpty())
      out << line << '\n';
    if (const QString refusal = ModelRefusal(file, modem); !refusal.isEmpty())
      out << QStringLiteral("Не восстанавливается: ") << refusal << '\n';
    return 0;
  }

  ConsoleObserver observer(err);
  CommandSession session(observer);
  session.StartTrace(trace_path);
  const TransferReport report = SettingsTransfer(session).Restore(file, with_init_string);
  out << ReportText(report) << '\n';
  // Needed only when the init string was really put back. The status below rests on the report
  // alone, whatever this step prints.
  if (report.init_string == InitStringResult::kRestored) KeepWvdialrcInStep(out, err);
  return report.Complete() ? 0 : kIncomplete;
}

}  // namespace tuner
