/*
 * Runs a backup or a restore over an open command session, one step at a time. Both start with
 * Identify, whose firmware decides which groups are handled; a backup then reads each group into a
 * SettingsFile, and a restore writes each planned group and reads it back. While the object lives,
 * its own parsers replace the session's, and Read and WaitFor make the asynchronous answers look
 * like plain calls. The first lasting failure or a cancel is kept in stopped_, after which the
 * remaining groups are only reported as not done.
 */
#include "tuner/core/backup/settings_transfer.h"

#include <QDateTime>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

#include "platform/error.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/firmware/stored_identification.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/session/write_answers.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

using namespace std::chrono_literals;

// The identification's read and every group's.
QList<request::Read> Reads() {
  // The constructor takes over exactly these reads, so a kind missing here would keep its old
  // parser and its answers would reach Read only through polling.
  QList<request::Read> reads = {kIdentificationRead};
  for (SettingGroup group : SettingGroups()) reads << Describe(group).read;
  return reads;
}

const QString kCancelled = QStringLiteral("отменено");
const QString kModemSilent = QStringLiteral("модем перестал отвечать");
const QString kNotUnderstood = QStringLiteral("ответ модема не разобран");
const QByteArray kIdentificationQuery = "ATI3";
constexpr auto kPollInterval = 10ms;

bool HasControlCharacters(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  return false;
}

}  // namespace

SettingsTransfer::SettingsTransfer(CommandSession& session, TransferProgress progress,
                                   std::function<void()> identified)
    : session_(session), progress_(std::move(progress)), identified_(std::move(identified)) {
  // SetParser returns the parser it replaces. The old ones are kept for the destructor to put back
  // and for HandBack to call.
  for (const request::Read& read : Reads())
    previous_parsers_.push_back(
        {read, session_.SetParser(read, [this, kind = read.kind](const QByteArray& buffer) {
           OnAnswer(kind, buffer);
         })});
}

SettingsTransfer::~SettingsTransfer() {
  // The plugged-in parsers capture this object, so they must be out of the session before it is
  // gone.
  for (auto& [read, parser] : previous_parsers_) session_.SetParser(read, std::move(parser));
}

void SettingsTransfer::OnAnswer(request::Kind kind, const QByteArray& buffer) {
  // An answer that comes outside a Read, or for another kind, is dropped and is not passed to the
  // replaced parser.
  if (pending_ && kind == pending_kind_) pending_(buffer);
}

bool SettingsTransfer::Continue(const QString& text) {
  // Without a progress callback nothing can cancel the run. The count is raised after the call, so
  // the first step is shown with 0 steps done.
  const bool go_on = !progress_ || progress_({text, steps_done_, steps_});
  ++steps_done_;
  return go_on;
}

void SettingsTransfer::Tell(const QString& text) {
  // Continue has already counted the current step, so one is taken off to stay on it. The
  // callback's answer is ignored, so a group that was written is still verified before a cancel
  // takes effect.
  if (progress_) progress_({text, steps_done_ - 1, steps_});
}

void SettingsTransfer::Stop(const QString& why) {
  // The first reason is kept, as later failures are often its consequence.
  if (stopped_.isEmpty()) stopped_ = why;
}

// Runs a nested event loop so that the session goes on receiving while the caller waits. The
// condition is tried before the loop, at each poll and once more after it, so it must bear
// repeated calls, and an answer arriving right at the deadline still counts.
SettingsTransfer::Wait SettingsTransfer::WaitFor(const std::function<bool()>& done) {
  if (!done()) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    // The deadline runs from the start of the wait and is not extended by bytes that arrive.
    QTimer::singleShot(kAnswerDeadline, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
  }
  if (done()) return Wait::kDone;
  session_.EndRequest();  // nothing of the silent step is parsed later
  return Wait::kSilent;
}

SettingsTransfer::Wait SettingsTransfer::Read(
    request::Kind kind, const QList<QByteArray>& queries,
    const std::function<bool(const QByteArray& buffer)>& take) {
  bool answered = false;
  pending_kind_ = kind;
  // Both OnAnswer and the polling below call this. It returns without ending the request while
  // take finds the answer incomplete, so the next call sees a longer buffer.
  pending_ = [&](const QByteArray& buffer) {
    if (!take(buffer)) return;  // not complete yet: the request stays for a later event
    session_.EndRequest();
    answered = true;
  };
  // pending_ refers to locals of this call, so it has to be cleared on every way out, including an
  // exception from BeginRead.
  const auto forget = qScopeGuard([this] {
    pending_ = {};
    pending_kind_ = request::kNone;
  });
  // Comes after pending_ and its kind are set, so that an answer event finds them ready.
  session_.BeginRead(kind, queries);
  // The dispatcher hands the answer over at a transmit-empty event; the rest of an answer that
  // comes after the last one is taken from the buffer as the wait goes on.
  return WaitFor([&] {
    // The kind is compared so that a buffer belonging to another request is not parsed as this
    // answer.
    if (!answered && session_.RequestKind() == kind) pending_(session_.Buffer());
    return answered;
  });
}

// On false the reason is already in report.stopped and the callers return the report as it is,
// without going through stopped_.
bool SettingsTransfer::Identify(TransferReport& report) {
  if (ReadSetting(kPort).isEmpty()) {
    report.stopped = kNoModemChosenMessage;
    return false;
  }
  if (!Continue(QStringLiteral("Определение модели модема"))) {
    report.stopped = kCancelled;
    return false;
  }
  std::optional<IdRow> row;
  Wait wait = Wait::kSilent;
  try {
    wait = Read(kIdentificationRead.kind, {kIdentificationQuery}, [&](const QByteArray& buffer) {
      // Only the modem's final result tells that its answer is whole: noise is no answer.
      if (!AnswerComplete(buffer, kIdentificationQuery)) return false;
      // No row means that the modem answered but is not in the table. The run then goes on with
      // empty series and firmware codes, as for any unidentified modem.
      row = IdentifyAnswer(buffer);
      // As "Определить модель модема" does. The run goes by the answer itself, so a store that
      // refuses the values does not stop it; the window's next identification says so.
      try {
        StoreIdentification(buffer);
      } catch (const platform::Error&) {
      }
      return true;
    });
  } catch (const platform::Error& error) {
    report.stopped = error.Message();
    return false;
  }
  if (wait == Wait::kSilent) {
    report.stopped = QStringLiteral("модем не ответил на запрос модели (ATI3)");
    return false;
  }
  report.identified = true;
  if (row) report.modem = {row->modem, row->version};
  // Called after the store had its chance to take the new identification, and also when the modem
  // was not recognised.
  if (identified_) identified_();
  return true;
}

SettingsTransfer::ReadResult SettingsTransfer::ReadGroup(SettingGroup group, const GroupCopy& copy,
                                                         const QString& firmware) {
  // The values are taken from the answer to the last query, so the list must not be empty.
  const QList<QByteArray> queries = ReadQueriesOn(group, firmware);
  ReadResult result;
  result.kind = Describe(group).read.kind;
  result.wait = Read(result.kind, queries, [&](const QByteArray& buffer) {
    try {
      result.values = copy.FromAnswer(buffer, queries.last());
      // No values and no error means that the answer is not whole yet, and the wait goes on.
      if (!result.values) return false;
    } catch (const AnswerError& error) {
      // An answer that is complete but unusable ends the wait at once instead of running into the
      // deadline; refusal lets the caller tell a modem's refusal from an answer it cannot make
      // out.
      result.error = error.Message();
      result.refusal = error.Refusal();
    }
    result.buffer = buffer;
    return true;  // the answer is there, whether it gave values or not
  });
  return result;
}

void SettingsTransfer::HandBack(const ReadResult& read) {
  const auto previous =
      std::find_if(previous_parsers_.begin(), previous_parsers_.end(),
                   [&](const auto& plugged) { return plugged.first.kind == read.kind; });
  // A group whose parser was never set has nothing to be shown in.
  if (previous == previous_parsers_.end() || !previous->second) return;
  session_.SetRequestKind(read.kind);  // as the group's own read leaves it for its parser
  try {
    previous->second(read.buffer);
  } catch (const platform::Error&) {
    // The values were checked already; a window that cannot show them keeps what it showed.
  }
  session_.EndRequest();
}

GroupOutcome SettingsTransfer::SaveGroup(SettingGroup group, const QString& firmware,
                                         QList<QByteArray>& lines) {
  const GroupCopy copy(group, SecondOptionRegisterOn(firmware));
  ReadResult read;
  try {
    read = ReadGroup(group, copy, firmware);
  } catch (const platform::Error& error) {
    Stop(error.Message());  // the port failed: nothing more can go out
    return {group, GroupResult::kNotSaved, error.Message()};
  }
  if (read.wait == Wait::kSilent) {
    Stop(kModemSilent);
    return {group, GroupResult::kNotSaved, QStringLiteral("модем не ответил")};
  }
  if (!read.values) {
    // A refusal costs this group alone. An answer that cannot be understood stops the run, since
    // the answers after it could not be relied on either.
    if (!read.refusal) Stop(kNotUnderstood);
    return {group, GroupResult::kNotSaved, read.error};
  }
  // Filled on success only, so Backup can take empty lines as a group that was not saved.
  lines = copy.Lines(*read.values);
  return {group, GroupResult::kSaved, {}};
}

BackupResult SettingsTransfer::Backup() {
  BackupResult result;
  TransferReport& report = result.report;
  if (!Identify(report)) return result;
  const QString firmware = report.modem.firmware;
  const QList<SettingGroup> groups = GroupsOnFirmware(firmware);
  // One step for the identification and one for each group: with 9 groups the total is 10.
  steps_ = 1 + static_cast<int>(groups.size());
  SettingsFile file{ChosenModemModel(),
                    report.modem.series,
                    firmware,
                    QStringLiteral("COM") + ReadSetting(kPort),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                    {},
                    {}};
  bool saved_any = false;
  for (SettingGroup group : groups) {
    if (stopped_.isEmpty() && !Continue(QStringLiteral("Чтение: ") + GroupCaption(group)))
      Stop(kCancelled);
    QList<QByteArray> lines;
    // Once the run has stopped, the remaining groups are not read but still get an entry with the
    // reason, both in the report and as a comment in the file.
    const GroupOutcome outcome = stopped_.isEmpty()
                                     ? SaveGroup(group, firmware, lines)
                                     : GroupOutcome{group, GroupResult::kNotDone, stopped_};
    report.groups << outcome;
    file.groups << SettingsFileGroup{group, lines, outcome.detail};
    saved_any = saved_any || !lines.isEmpty();
  }
  // A file of nothing is not written, so its init string would be said saved in vain.
  if (const std::optional<QString> key = ChosenModemKeyPath();
      key && saved_any && stopped_ != kCancelled) {
    try {
      const std::optional<QString> text = ReadUserInit(*key);
      if (!text) {
        report.init_string = InitStringResult::kNotSaved;
        report.init_string_detail = QStringLiteral("ключ выбранного модема не найден");
      } else if (HasControlCharacters(*text)) {
        // The file keeps the init string on one comment line and blanks control characters there,
        // which would silently change it; it is reported as not saved instead.
        report.init_string = InitStringResult::kNotSaved;
        report.init_string_detail = QStringLiteral("в ней есть управляющие знаки");
      } else {
        file.init_string = *text;
        report.init_string = InitStringResult::kSaved;
      }
    } catch (const platform::Error& error) {
      report.init_string = InitStringResult::kNotSaved;
      report.init_string_detail = error.Message();
    }
  }
  report.stopped = stopped_;
  // A run cut short by a silent modem or a failed port still hands over the groups it read; a
  // cancelled one hands over no file.
  if (stopped_ != kCancelled) result.file = file;
  return result;
}

// Writes one group, waits for the answers to its commands, reads the group back and compares.
// Failures of the port, silence and unreadable answers stop the whole run; a refused command or a
// differing value fails this group only.
GroupOutcome SettingsTransfer::RestoreGroup(const PlannedGroup& planned, const QString& firmware) {
  const SettingGroup group = planned.group;
  const GroupCopy copy(group, SecondOptionRegisterOn(firmware));
  // The copy uses the modem's own register name. PlanRestore has already skipped the option
  // registers when the file names another one, so the lines fit it.
  const CopiedValues values = copy.FromLines(planned.lines);
  const auto failed = [&](const QString& why) {
    return GroupOutcome{group, GroupResult::kFailed, why};
  };
  try {
    copy.Write(session_, values);
  } catch (const platform::Error& error) {
    Stop(error.Message());  // the port failed: nothing more can go out
    return failed(error.Message());
  }
  WriteAnswers answers;
  if (WaitFor([&] {
        // No parser takes part in a write: each poll judges the whole buffer afresh, and the last
        // verdict is kept for the checks below.
        answers = AnswersToWrite(session_.Buffer(), planned.commands);
        return answers.complete;
      }) == Wait::kSilent) {
    Stop(kModemSilent);
    return failed(QStringLiteral("модем не ответил на запись"));
  }
  if (!answers.refused.isEmpty())
    return failed(
        QStringLiteral("модем ответил ERROR на %1").arg(QString::fromUtf8(answers.refused)));

  Tell(QStringLiteral("Проверка: ") + GroupCaption(group));
  ReadResult read;
  try {
    read = ReadGroup(group, copy, firmware);
  } catch (const platform::Error& error) {
    Stop(error.Message());
    return failed(error.Message());
  }
  if (read.wait == Wait::kSilent) {
    Stop(kModemSilent);
    return failed(QStringLiteral("записана, но модем не ответил на проверочное чтение"));
  }
  if (!read.values) {
    if (!read.refusal) Stop(kNotUnderstood);
    return failed(QStringLiteral("записана, но проверочное чтение не удалось: ") + read.error);
  }
  // A modem that accepted the commands may still hold something else, so the values read back
  // decide.
  if (!copy.Holds(*read.values, values))
    return failed(QStringLiteral("записано %1, а модем сообщает %2")
                      .arg(QString::fromUtf8(copy.Lines(values).join(' ')),
                           QString::fromUtf8(copy.Lines(*read.values).join(' '))));
  // Done only after the comparison, so the group's own parser is given just values that were
  // confirmed.
  HandBack(read);
  return {group, GroupResult::kRestored, {}};
}

TransferReport SettingsTransfer::Restore(const SettingsFile& file, bool with_init_string) {
  TransferReport report;
  if (!Identify(report)) return report;
  // Checked before the plan is made, so nothing is written for a foreign series. file_refused
  // tells the caller that the file was at fault and not the connection.
  if (const QString refusal = ModelRefusal(file, report.modem); !refusal.isEmpty()) {
    report.stopped = refusal;
    report.file_refused = true;
    return report;
  }
  const QList<PlannedGroup> plan = PlanRestore(file, report.modem);
  // Skipped groups take no step. The count is finished before the loop below, so the first
  // progress call already shows the full total.
  for (const PlannedGroup& planned : plan)
    if (planned.skipped == GroupResult::kRestored) ++steps_;
  for (const PlannedGroup& planned : plan) {
    const SettingGroup group = planned.group;
    if (planned.skipped != GroupResult::kRestored) {
      report.groups << GroupOutcome{group, planned.skipped, planned.why};
      continue;
    }
    if (stopped_.isEmpty() && !Continue(QStringLiteral("Запись: ") + GroupCaption(group)))
      Stop(kCancelled);
    report.groups << (stopped_.isEmpty() ? RestoreGroup(planned, report.modem.firmware)
                                         : GroupOutcome{group, GroupResult::kNotDone, stopped_});
  }
  // The init string goes through StoreUserInit and not to the modem, so a modem that fell silent
  // does not hold it back. A cancel or the lack of a chosen modem does.
  if (file.init_string) {
    const std::optional<QString> key = ChosenModemKeyPath();
    if (!with_init_string) {
      report.init_string = InitStringResult::kNotAsked;
    } else if (stopped_ == kCancelled || !key) {
      report.init_string = InitStringResult::kFailed;
      // When both reasons apply, the missing modem is the one reported.
      report.init_string_detail = key ? kCancelled : kNoModemChosenMessage;
    } else {
      try {
        StoreUserInit(*key, *file.init_string);
        report.init_string = InitStringResult::kRestored;
      } catch (const platform::Error& error) {
        report.init_string = InitStringResult::kFailed;
        report.init_string_detail = error.Message();
      }
    }
  }
  report.stopped = stopped_;
  return report;
}

}  // namespace tuner
