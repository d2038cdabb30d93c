// Text for the flashing utility is single-byte Windows Cyrillic (code page 1251).
#pragma once

#include <QByteArray>
#include <QString>

namespace installer {

// Converts through glibc iconv; throws platform::Error when `text` has a character that code
// page 1251 lacks, rather than writing a substitute.
QByteArray ToCp1251(const QString& text);

}  // namespace installer
