// The tuner's own section of wvdial's configuration, [Dialer Ovrelin]: the chosen modem's stable
// device, 115200 bit/s, and Init9 = AT + the chosen modem's init string, the last init string
// wvdial sends, so that it comes after the user's own Init1 to Init8 as the modem driver sent
// USERINIT after its own. The user dials with "wvdial Ovrelin"; phone, user name and password
// stay in their [Dialer Defaults], which every section inherits, so they are never touched.
//
// The section is edited in the user's text, never rewritten from scratch: every byte outside it
// stays as it was (comments, order, blank lines, CRLF, other sections), and so do the lines a
// person added to it, but for the three keys the tuner owns there.
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner::dialers {

inline const QByteArray kDialerSectionName = "Dialer Ovrelin";
inline constexpr int kDialerBaud = 115200;

// What the section tells wvdial.
struct DialerSettings {
  QString device;       // the stable device of the modem's COM port
  QString init_string;  // USERINIT, without the AT; empty: no Init9
};

// The section alone, with `line_end` after every line. Throws platform::Error when a value would
// not reach wvdial as it stands (see WithDialerSection).
QByteArray DialerSectionText(const DialerSettings& settings, const QByteArray& line_end = "\n");

// `text` (empty for a new file) with the section holding `settings`: its Modem, Baud and Init9
// written where they stand (the first of each, later repeats dropped, as wvdial would read the
// last one), missing ones after the section's last key, Init9 dropped for an empty init string;
// a section that is not there yet appended at the end after a blank line. New lines end as the
// text's first line does. Throws platform::Error, changing nothing, for a text wvdial cannot
// read to its end (ReadIniStatements), the section twice, a section that wvdial takes for it
// but named in other letter case, and a value that wvdial would read otherwise than written: a
// control character, which would end the line, a backslash or a brace, which would carry it on
// to the next, blanks around the device, or an init string character the modem's code page
// lacks.
QByteArray WithDialerSection(const QByteArray& text, const DialerSettings& settings);

// Whether `text` holds the section. Throws for the texts WithDialerSection refuses.
bool HasDialerSection(const QByteArray& text);

}  // namespace tuner::dialers
