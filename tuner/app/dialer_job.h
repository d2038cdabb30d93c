// dial --wvdial and dial --chat-init: the chosen modem's device and init string handed to the
// dialers Linux users run, from the command line and without a window.
#pragma once

#include <QTextStream>

namespace tuner {

// Writes the tuner's section of ~/.wvdialrc (with `dry_run`, only shows it) and prints it with
// what became of the file and how to dial; returns 0. Throws platform::Error when the file or
// the chosen modem refuses it (RunJob says so and ends with 1).
int RunWvdial(bool dry_run, QTextStream& out);

// Prints the chat script line that sends the init string; returns 0. Throws as RunWvdial.
int RunChatInit(QTextStream& out);

// After the init string changed from the command line: brings the section in step where the
// file has one, and says what became of it (nothing when there is no section).
void KeepWvdialrcInStep(QTextStream& out, QTextStream& err);

}  // namespace tuner
