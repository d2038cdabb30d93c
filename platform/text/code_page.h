// Single-byte text in a Windows code page, through glibc's iconv. The modem dialogue and the
// flashing utility's configuration file are in code page 1251 (Cyrillic).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform::text {

// What becomes of a character that the code page lacks.
enum class Unmappable {
  kSubstitute,  // a '?' in its place: the modem dialogue, where the modem judges what it gets
  kRefuse,      // the conversion throws: a file that another program reads word by word
};

// `code_page` as iconv names it ("CP1251"). Both throw platform::Error when the system has no
// converter for it; kRefuse throws "Text cannot be written in code page <n>: "<text>"." for a
// character the code page lacks.
QByteArray ToCodePage(const QString& text, const char* code_page,
                      Unmappable unmappable = Unmappable::kSubstitute);
// Bytes that the code page does not define become '?'.
QString FromCodePage(const QByteArray& bytes, const char* code_page);

inline QByteArray ToCp1251(const QString& text, Unmappable unmappable = Unmappable::kSubstitute) {
  return ToCodePage(text, "CP1251", unmappable);
}
inline QString FromCp1251(const QByteArray& bytes) { return FromCodePage(bytes, "CP1251"); }

}  // namespace platform::text
