// The command line of the Qt programs: their own options plus --help and --version, besides
// Qt's standard options (-platform, -style, ...), which the window application takes. It is read
// under a core application, before any window exists, so that the programs answer on a machine
// without a display.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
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

// A core application to read the command line under: it needs no display, and it carries Qt's
// Russian translation, so that Qt's own words of the help ("Использование:", "Параметры:") and
// of its complaints come in Russian as ours do. It sees only the program's path; destroy it
// before the window application is created from the whole argv.
class CommandLineApplication {
 public:
  explicit CommandLineApplication(char** argv);

 private:
  int argc_ = 1;
  QCoreApplication application_;
};

// Adds -h/--help and -v/--version to `parser`, which already holds the program's own options
// and positional arguments, and reads `arguments` (the program's path first), passing over Qt's
// standard options. At most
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
