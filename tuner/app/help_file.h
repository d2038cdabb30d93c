// What "Помощь" opens: the help file "vyro520.hlp" where the current folder holds one, as the
// program always did, and otherwise the user guide installed with the program.
#pragma once

#include <QString>

namespace tuner {

// The file to open, as an absolute path: `current_folder`'s "vyro520.hlp" when it is a file and
// not a Windows program (which the shell would start), else the guide found relative to
// `program_folder` (the folder of the running program) when it is there; empty when neither is, so
// that the button stays silent.
QString HelpFile(const QString& current_folder, const QString& program_folder);

}  // namespace tuner
