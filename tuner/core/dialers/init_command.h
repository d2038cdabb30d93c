// The chosen modem's init string as a dialer sends it to the modem: one command line, "AT" and
// the string, in the modem's code page, as the tuner's own session sends its commands.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tuner::dialers {

// "AT" + `init_string` in code page 1251. Throws platform::Error for a character the code page
// lacks and for a control character, which would end the command line before its end.
QByteArray InitCommand(const QString& init_string);

// How the errors about the init string name it.
QString InitStringName(const QString& init_string);

// The first control character of `bytes` (below 0x20, or DEL); nullopt when there is none.
std::optional<uchar> ControlCharacter(QByteArrayView bytes);

}  // namespace tuner::dialers
