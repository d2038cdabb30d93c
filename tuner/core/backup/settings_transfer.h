// Saving every setting of the identified firmware into a settings file, and putting a file back,
// on the command session of the window or of the command line, with each group's own read,
// parser and write.
//
// A run works as the buttons do, one operation per step: it sends a step's commands (the thread
// does nothing else meanwhile, as for a button) and then runs the event loop, which hands over
// the port's events, until the step's answer is complete or its deadline has passed. The session
// itself never gives up on an answer; the run does, between two operations, so a modem that
// stops answering leaves no command half-sent. A run stops at the first step that gets no answer,
// or an answer that no modem gives (no echo, a value cut short, noise): nothing more is sent, no
// next group and no store command, the groups done by then stay done, and the report names each
// group's fate. An ERROR, or a value that a file cannot hold, in an answer of the usual form
// fails that group only.
//
// The groups' values go through the file as the modem holds them (group_copy.h): read raw with
// the group's own queries and request kind, written back in the shape of the group's own write.
// While a run lives, the session's parsers of the kinds it reads are its own; it gives the
// previous ones back when it ends, and hands them the check read of each group it restored, so
// that a window shows what the modem now holds, as after the group's own read.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "tuner/core/backup/group_copy.h"
#include "tuner/core/backup/restore_plan.h"
#include "tuner/core/backup/settings_file.h"
#include "tuner/core/backup/transfer_report.h"
#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace tuner {

// A step about to begin, for a progress display: "Чтение: Русские регистры", and how many of the
// run's steps are done out of how many.
struct TransferStep {
  QString text;
  int done;
  int total;
};

// Told of each step; returns false to stop the run. The run stops only before a group (or before
// the identification), never between a group's write and its check.
using TransferProgress = std::function<bool(const TransferStep& step)>;

struct BackupResult {
  TransferReport report;
  std::optional<SettingsFile> file;  // none when the run stopped before any group was read
};

class SettingsTransfer {
 public:
  // How long a step waits for its answer once its commands are out. A modem answers a command
  // within milliseconds, storing its profiles included.
  static constexpr std::chrono::milliseconds kAnswerDeadline{3000};

  // `identified` runs as soon as the modem has answered the identification, before any group is
  // read or written: a window shows its firmware and fits its groups to it there, so that what
  // the groups show afterwards stays shown.
  explicit SettingsTransfer(CommandSession& session, TransferProgress progress = {},
                            std::function<void()> identified = {});
  ~SettingsTransfer();
  SettingsTransfer(const SettingsTransfer&) = delete;
  SettingsTransfer& operator=(const SettingsTransfer&) = delete;

  // Identifies the modem (storing series and firmware, as "Определить модель модема" does) and
  // reads every group its firmware has, then, when a group was saved, the chosen modem's init
  // string. A group whose read fails is in the file as not saved. No file when the identification
  // got no answer or the run was cancelled.
  BackupResult Backup();

  // Identifies the modem and, unless the file is from a modem of another series, writes each
  // group as PlanRestore decides through the group's own write, reads it back and compares. The
  // file's init string goes into the chosen modem's USERINIT only `with_init_string`.
  TransferReport Restore(const SettingsFile& file, bool with_init_string);

 private:
  enum class Wait { kDone, kSilent };
  struct ReadResult {
    Wait wait = Wait::kDone;
    std::optional<CopiedValues> values;
    QString error;         // why the answer gave no values
    bool refusal = false;  // the error is the modem's refusal, in an answer of its usual form
    request::Kind kind = request::kNone;  // the read's
    QByteArray buffer;                    // the answer as it stood when taken
  };

  // Tells the progress of a new step; false when the run is to stop before it.
  bool Continue(const QString& text);
  // Tells the progress of a step already begun, which goes on whatever the answer.
  void Tell(const QString& text);
  // Identifies the modem into `report`; false (with the report saying why) when the run stops.
  bool Identify(TransferReport& report);
  // Sends a read and waits until `take` has had a complete answer (it returns true then).
  Wait Read(request::Kind kind, const QList<QByteArray>& queries,
            const std::function<bool(const QByteArray& buffer)>& take);
  // The read of a group, whose copy is `copy`: the values the modem holds, or why there are none.
  ReadResult ReadGroup(SettingGroup group, const GroupCopy& copy, const QString& firmware);
  // Hands a read's answer to the parser the session had for its kind before the run.
  void HandBack(const ReadResult& read);
  GroupOutcome SaveGroup(SettingGroup group, const QString& firmware, QList<QByteArray>& lines);
  GroupOutcome RestoreGroup(const PlannedGroup& planned, const QString& firmware);
  // Runs the event loop until `done` or the deadline; the request is ended when it passes.
  Wait WaitFor(const std::function<bool()>& done);
  void Stop(const QString& why);
  void OnAnswer(request::Kind kind, const QByteArray& buffer);

  CommandSession& session_;
  TransferProgress progress_;
  std::function<void()> identified_;
  std::vector<std::pair<request::Read, CommandSession::Parser>> previous_parsers_;
  // The read waiting for its answer: its kind and what its parser does.
  request::Kind pending_kind_ = request::kNone;
  std::function<void(const QByteArray& buffer)> pending_;
  int steps_done_ = 0;
  int steps_ = 1;
  QString stopped_;  // why the run stopped; empty while it goes on
};

}  // namespace tuner
