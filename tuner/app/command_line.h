// dial's command line. Without a job the window program starts (with --trace FILE, or
// VYRO_TRACE, recording the dialogue). --help and --version end at once; --list-ports,
// --find-modems, --backup, --restore, --wvdial, --chat-init and --wine-port do their job without a
// window and end.
// A new option is one more QCommandLineOption in ReadCommandLine(), one more field of
// StartOptions, and, when it is a job of its own, one more Job and its case in RunJob().
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <variant>

#include "platform/ui/command_line.h"

namespace tuner {

struct StartOptions {
  enum class Job {
    kWindow,
    kListPorts,
    kFindModems,
    kBackup,
    kRestore,
    kWvdial,
    kChatInit,
    kWinePort
  };
  Job job = Job::kWindow;
  QString trace_path;             // the dialogue trace; empty: none
  QStringList devices;            // --find-modems: the devices named, empty for every port
  QString settings_path;          // --backup, --restore: the settings file
  bool with_init_string = false;  // --restore: the init string too
  bool dry_run = false;  // --restore, --wvdial, --wine-port: say what would be done, do nothing
  bool force = false;    // --wine-port: replace a link to another device
};

// Reads `arguments` (the program's path first). Needs no application object, so --help and
// --version answer without a display.
std::variant<StartOptions, platform::ui::CommandLineEnd> ReadCommandLine(
    const QStringList& arguments);

// Runs a job other than the window program, writing results to `out` and complaints to `err`;
// returns the exit status: 0 when the job was done (a search that skipped ports but ran
// included), 1 for a failure (for --backup and --restore: some group not saved, skipped or
// failed), 2 for a settings file that cannot be used.
int RunJob(const StartOptions& options, QTextStream& out, QTextStream& err);

}  // namespace tuner
