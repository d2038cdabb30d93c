// dial's command line: what the tuner starts with, or how it ends at once.
#pragma once

#include <QString>
#include <QStringList>
#include <variant>

#include "platform/ui/command_line.h"

namespace tuner {

struct StartOptions {
  QString trace_path;  // the dialogue trace; empty: none
};

// Reads `arguments` (the program's path first): --trace FILE, and VYRO_TRACE when --trace is
// not given, besides --help and --version. No positional arguments.
std::variant<StartOptions, platform::ui::CommandLineEnd> ReadCommandLine(
    const QStringList& arguments);

}  // namespace tuner
