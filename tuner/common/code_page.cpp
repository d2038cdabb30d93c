#include "tuner/common/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tuner {
namespace {

// Converts with iconv, one character at a time past anything the target lacks.
QByteArray Convert(const char* to, const char* from, const QByteArray& in, int unit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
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

QByteArray ToCodePage1251(const QString& text) {
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return Convert("CP1251", "UTF-16LE", utf16, 2);
}

QString FromCodePage1251(const QByteArray& bytes) {
  const QByteArray utf16 = Convert("UTF-16LE", "CP1251", bytes, 1);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
}

}  // namespace tuner
