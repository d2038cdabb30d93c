#include "tuner/core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/error.h"

namespace tuner {
namespace {

constexpr char kUtf16[] = "UTF-16LE";

// Converts with iconv, one character at a time past anything the target lacks. `code_page` is
// the side that is not UTF-16, for the message when iconv has no converter.
QByteArray Convert(const char* to, const char* from, const QByteArray& in, int unit,
                   const char* code_page) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    const int error = errno;
    throw platform::Error(QStringLiteral("Can't open a converter for code page %1 (error %2: %3)")
                              .arg(QString::fromLatin1(code_page))
                              .arg(error)
                              .arg(QString::fromStdString(std::generic_category().message(error))));
  }
  QByteArray out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.constData());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // Skip one source character and put a question mark (in the target's width) instead.
    const size_t skip = std::min<size_t>(unit, src_left);
    src += skip;
    src_left -= skip;
    const QByteArray mark = unit == 1 ? QByteArray("?\0", 2) : QByteArray("?", 1);
    for (int i = 0; i < (unit == 1 ? 2 : 1) && dst_left > 0; ++i, --dst_left) *dst++ = mark[i];
  }
  iconv_close(cd);
  out.truncate(dst - out.data());
  return out;
}

}  // namespace

QByteArray ToCodePage(const QString& text, const char* code_page) {
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return Convert(code_page, kUtf16, utf16, 2, code_page);
}

QString FromCodePage(const QByteArray& bytes, const char* code_page) {
  const QByteArray utf16 = Convert(kUtf16, code_page, bytes, 1, code_page);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
}

QByteArray ToCodePage1251(const QString& text) { return ToCodePage(text, "CP1251"); }

QString FromCodePage1251(const QByteArray& bytes) { return FromCodePage(bytes, "CP1251"); }

}  // namespace tuner
