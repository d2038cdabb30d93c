/*
 * Encodes text as code page 1251 by way of UTF-8, with one iconv call over the whole string. A
 * small owning class opens the conversion descriptor and closes it on every way out, including the
 * throw for a character that cannot be converted.
 */
#include "installer/firmware/cp1251.h"

#include <iconv.h>

#include <cerrno>

#include "platform/error.h"

namespace installer {
namespace {

class Converter {
 public:
  Converter() : cd_(iconv_open("CP1251", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw platform::Error(QStringLiteral("Code page 1251 is not available."));
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

QByteArray ToCp1251(const QString& text) {
  QByteArray in = text.toUtf8();
  // One output byte per character at most: every UTF-8 sequence is at least one byte long.
  QByteArray out(in.size(), Qt::Uninitialized);
  Converter converter;
  char* in_ptr = in.data();
  std::size_t in_left = static_cast<std::size_t>(in.size());
  char* out_ptr = out.data();
  std::size_t out_left = static_cast<std::size_t>(out.size());
  if (iconv(converter.Get(), &in_ptr, &in_left, &out_ptr, &out_left) ==
      static_cast<std::size_t>(-1))
    throw platform::Error(
        QStringLiteral("Text cannot be written in code page 1251: \"%1\".").arg(text));
  // out_left is the space iconv did not fill. Two Cyrillic letters are 4 bytes of UTF-8, so the
  // buffer starts at 4, out_left ends at 2 and 2 bytes remain.
  out.truncate(out.size() - static_cast<qsizetype>(out_left));
  return out;
}

}  // namespace installer
