/*
 * Converts between QString's UTF-16 and a code page. ToCodePage() and FromCodePage() each open a
 * Converter, which owns the iconv handle for that one call, and pass it to Convert(), the loop
 * they share. Convert() reports a refused character as nullopt, which ToCodePage() turns into an
 * Error quoting the text.
 */
#include "platform/text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/error.h"

namespace platform::text {
namespace {

// With the byte order named, iconv neither writes nor expects a byte order mark.
constexpr char kUtf16[] = "UTF-16LE";

// "CP1251" -> "1251", as people name the code page.
QString CodePageName(const char* code_page) {
  QString name = QString::fromLatin1(code_page);
  if (name.startsWith(QLatin1String("CP"), Qt::CaseInsensitive)) name.remove(0, 2);
  return name;
}

class Converter {
 public:
  // `code_page` is the side that is not UTF-16, for the message when iconv has no converter.
  Converter(const char* to, const char* from, const char* code_page) : cd_(iconv_open(to, from)) {
    // A throw here leaves the object unconstructed, so the destructor never hands this invalid
    // handle to iconv_close().
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      const int error = errno;
      throw Error(QStringLiteral("Can't open a converter for code page %1 (error %2: %3)")
                      .arg(QString::fromLatin1(code_page))
                      .arg(error)
                      .arg(QString::fromStdString(std::generic_category().message(error))));
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts `in`, whose characters are `unit` bytes wide. A character the target lacks becomes a
// question mark (in the target's width), or, with kRefuse, ends the conversion: nullopt.
std::optional<QByteArray> Convert(const Converter& converter, const QByteArray& in, int unit,
                                  Unmappable unmappable) {
  // The buffer does not grow later: three bytes of input get 3 * 4 + 4 = 16, and as UTF-16
  // Cyrillic letters they fill 6.
  QByteArray out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.constData());
  size_t src_left = size_t(in.size());
  char* dst = out.data();
  size_t dst_left = size_t(out.size());
  while (src_left > 0) {
    // iconv() moves both pointers and both counts as it goes, so after an error src stands at the
    // offending character and the next round resumes behind it.
    if (iconv(converter.Get(), &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    if (unmappable == Unmappable::kRefuse) return std::nullopt;
    const size_t skip = std::min<size_t>(size_t(unit), src_left);
    src += skip;
    src_left -= skip;
    // A unit of 1 means the source is the code page and the target UTF-16LE, where '?' takes two
    // bytes.
    const QByteArray mark = unit == 1 ? QByteArray("?\0", 2) : QByteArray("?", 1);
    for (int i = 0; i < (unit == 1 ? 2 : 1) && dst_left > 0; ++i, --dst_left) *dst++ = mark[i];
  }
  out.truncate(dst - out.data());
  return out;
}

}  // namespace

QByteArray ToCodePage(const QString& text, const char* code_page, Unmappable unmappable) {
  const Converter converter(code_page, kUtf16, code_page);
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const std::optional<QByteArray> out = Convert(converter, utf16, 2, unmappable);
  if (!out)
    throw Error(QStringLiteral("Text cannot be written in code page %1: \"%2\".")
                    .arg(CodePageName(code_page), text));
  return *out;
}

QString FromCodePage(const QByteArray& bytes, const char* code_page) {
  const Converter converter(kUtf16, code_page, code_page);
  // Only kRefuse yields nullopt, so the result is dereferenced unchecked.
  const QByteArray utf16 = *Convert(converter, bytes, 1, Unmappable::kSubstitute);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
}

}  // namespace platform::text
