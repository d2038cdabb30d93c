/*
 * Builds the chat line by escaping the output of InitCommand() byte by byte, so code page and
 * control character errors come from there.
 */
#include "tuner/core/dialers/chat_line.h"

#include "platform/error.h"
#include "tuner/core/dialers/init_command.h"

namespace tuner::dialers {

QByteArray ChatInitLine(const QString& init_string) {
  if (init_string.isEmpty())
    throw platform::Error(QStringLiteral(
        "Строка инициализации выбранного модема пуста: скрипту chat нечего ей отправить"));
  QByteArray send;
  for (const char c : InitCommand(init_string)) {
    // For example, '^' becomes \136 and a single quote \047, so no bare quote can end the quoting
    // added below.
    if (c == '\\')
      send += "\\\\";
    else if (c == '^' || c == '\'' || c == '"')
      send += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');  // octal
    else
      send += c;
  }
  if (send.contains(' ')) send = '\'' + send + '\'';
  return "OK " + send;
}

}  // namespace tuner::dialers
