/*
 * Converts decimal text to int by reading an optional sign and then accumulating digits, with one
 * shared error for whatever does not fit.
 */
#include "tuner/core/session/str_to_int.h"

#include <limits>

#include "platform/error.h"

namespace tuner {

platform::Error NotAnIntegerError(const QString& text) {
  return platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int StrToInt(const QString& text) {
  const auto fail = [&text] { return NotAnIntegerError(text); };
  qsizetype i = 0;
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  // Empty text and a lone sign both end up here, as neither has a digit.
  if (i == text.size()) throw fail();

  // Accumulated in 64 bits; the limit is one more for negatives so that INT_MIN converts.
  const qint64 limit = qint64{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
  qint64 value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') throw fail();
    value = value * 10 + (c - u'0');
    // Checked after each digit, so that however long the text is, value cannot overflow its 64
    // bits. "-2147483648" just meets the limit, while "2147483648" exceeds it by one and throws.
    if (value > limit) throw fail();
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace tuner
