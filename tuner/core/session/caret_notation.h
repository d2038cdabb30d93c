// Caret notation of control characters, both ways: the commands of the modem component are
// written with "^M" for a carriage return, and the dialogue trace shows every byte printable.
#pragma once

#include <QByteArray>

namespace tuner {

// Bytes as cat -v shows them.
QByteArray CaretNotation(const QByteArray& bytes);

// "^M" and the like become the control character of that letter (its upper-case code minus 64).
QByteArray FromCaretNotation(const QByteArray& text);

}  // namespace tuner
