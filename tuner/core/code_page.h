// The modem dialogue is single-byte text in code page 1251: what the user types in a box goes
// out in it, and what the modem sends is read in it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner {

// Characters that the code page lacks become '?'. Both throw platform::Error when the system
// has no converter for the code page: a command must not go out with its text left empty.
QByteArray ToCodePage1251(const QString& text);
QString FromCodePage1251(const QByteArray& bytes);

// The same for a code page as iconv names it ("CP1251").
QByteArray ToCodePage(const QString& text, const char* code_page);
QString FromCodePage(const QByteArray& bytes, const char* code_page);

}  // namespace tuner
