/*
 * Cuts a fixed-length answer out of the buffer by the place of its query's echo, converts it, and
 * then checks its form.
 */
#include "tuner/core/session/value_after_echo.h"

#include <algorithm>

#include "tuner/core/session/str_to_int.h"

namespace tuner {

EchoValue ValueAfterEcho(const QByteArray& buffer, const QByteArray& echo) {
  const qsizetype position = buffer.indexOf(echo) + 1;  // counted from 1, 0 when missing
  // In "ATE1OKATS203?040OK" the echo "ATS203?" has position 7 and length 7, so start is 13 and the
  // text is "040".
  const qsizetype start = position + echo.size() - 1;   // back to counting from 0
  const QString text = QString::fromLatin1(buffer.mid(start, kRegisterAnswerLength));
  return {text, StrToInt(text)};
}

int ThreeDigitValue(const EchoValue& answer) {
  // StrToInt has already accepted signs and short numbers such as "+12" or "01", so the form is
  // tested here on the text.
  const bool digits = answer.text.size() == kRegisterAnswerLength &&
                      std::all_of(answer.text.begin(), answer.text.end(),
                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) throw NotAnIntegerError(answer.text);
  return answer.value;
}

int RegisterAnswer(const QByteArray& buffer, const QByteArray& query) {
  return ThreeDigitValue(ValueAfterEcho(buffer, query));
}

}  // namespace tuner
