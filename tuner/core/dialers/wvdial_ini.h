// wvdial's configuration text (~/.wvdialrc) read as wvdial itself reads it, so that an edit sees
// the file exactly as the dialer will.
//
// wvdial cuts its text into statements at CR and LF, except where a backslash escapes the next
// byte (a backslash at the end of a line carries the statement on to the next line), inside
// braces, which may span lines, and after a quote that opens a statement. Each statement, blanks
// trimmed, is then blank, a comment ('#' first), a section header "[name]", a key "name = value",
// or something wvdial ignores (a ';' line, say). Names compare without regard to ASCII case, as
// the dialer compares them: "[dialer defaults]" is "[Dialer Defaults]".
#pragma once

#include <QByteArray>
#include <vector>

namespace tuner::dialers {

struct IniStatement {
  enum class Kind { kBlank, kComment, kSection, kKey, kIgnored };
  Kind kind = Kind::kBlank;
  // Its bytes in the text, from the start of its first line to its line ending, included; one
  // statement after the other, they cover every byte of the text.
  qsizetype begin = 0;
  qsizetype end = 0;
  int line = 1;     // the line it starts on, from 1
  QByteArray name;  // of a section or a key, as wvdial reads it
};

// The statements of `text`, in order. Throws platform::Error, with the line, for a text that
// wvdial cannot read to its end: a NUL byte, or a brace, a quote or a backslash that the rest of
// the file never closes (wvdial drops such a line and everything it would have carried).
std::vector<IniStatement> ReadIniStatements(const QByteArray& text);

bool SameIniName(const QByteArray& a, const QByteArray& b);

}  // namespace tuner::dialers
