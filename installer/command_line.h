// fwsetup's command line: what the installer starts with, or how it ends at once.
#pragma once

#include <QString>
#include <QStringList>
#include <variant>

#include "platform/ui/command_line.h"

namespace installer {

struct StartOptions {
  QString folder;  // the distribution folder named on the command line; empty: none
};

// Reads `arguments` (the program's path first): an optional distribution folder, besides --help
// and --version.
std::variant<StartOptions, platform::ui::CommandLineEnd> ReadCommandLine(
    const QStringList& arguments);

}  // namespace installer
