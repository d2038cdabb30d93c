// The command line of the Qt programs: their own options plus --help and --version. It is read
// before the application object exists, so that both answer on a machine without a display.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::ui {

// How a program ends without starting: what it prints and the status it ends with.
struct CommandLineEnd {
  int status = 0;
  QString output;  // for standard output
  QString error;   // for standard error
};

// The status of a command line that cannot be used.
inline constexpr int kUsageStatus = 2;

// Adds -h/--help and -v/--version to `parser`, which already holds the program's own options
// and positional arguments, and reads `arguments` (the program's path first). At most
// `max_positional` positional arguments are accepted. Returns how to end for --help and
// --version (status 0) and for a command line that cannot be used (kUsageStatus, with the
// reason and a pointer to --help); nullopt when the program should start with what `parser` read.
std::optional<CommandLineEnd> ReadCommandLine(QCommandLineParser& parser,
                                              const QStringList& arguments, int max_positional);

// Prints `end` and returns its status.
int Finish(const CommandLineEnd& end);

// argv as text, decoded as the locale says.
QStringList Arguments(int argc, char** argv);

}  // namespace platform::ui
