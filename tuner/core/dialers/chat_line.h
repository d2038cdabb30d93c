// For pppd users: the line of a chat(8) script that sends the chosen modem's init string, to be
// pasted into their script (the tuner never edits files under /etc).
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner::dialers {

// "OK AT<init string>": wait for the modem's OK, then send the init command. Bytes that chat
// would read otherwise are escaped (a backslash, '^' which names a control character, quotes),
// and a command with blanks is quoted. Throws platform::Error for an empty init string, which
// would send a bare AT, and as InitCommand().
QByteArray ChatInitLine(const QString& init_string);

}  // namespace tuner::dialers
