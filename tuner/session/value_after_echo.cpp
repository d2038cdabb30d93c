#include "tuner/session/value_after_echo.h"

#include "tuner/common/str_to_int.h"

namespace tuner {

EchoValue ValueAfterEcho(const QByteArray& buffer, const QByteArray& echo) {
  const qsizetype position = buffer.indexOf(echo) + 1;  // counted from 1, 0 when missing
  const qsizetype start = position + echo.size() - 1;   // back to counting from 0
  const QString text = QString::fromLatin1(buffer.mid(start, 3));
  return {text, StrToInt(text)};
}

}  // namespace tuner
