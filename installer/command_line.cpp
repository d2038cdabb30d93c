/*
 * Declares one optional folder to a Qt parser, has the shared platform reader run it, and returns
 * either that reader's end or the start options.
 */
#include "installer/command_line.h"

#include <QCommandLineParser>

namespace installer {

std::variant<StartOptions, platform::ui::CommandLineEnd> ReadCommandLine(
    const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Установка микропрограммы модемов Zentrik из папки дистрибутива.\n"
      "Без ПАПКИ: текущая папка, если в ней есть папка firmware, иначе выбранная в диалоге."));
  parser.addPositionalArgument(QStringLiteral("ПАПКА"), QStringLiteral("Папка дистрибутива."),
                               QStringLiteral("[ПАПКА]"));
  // Comes before the positionals are read, since the parser has none until it has parsed
  // `arguments`.
  if (auto end = platform::ui::ReadCommandLine(parser, arguments, 1)) return *end;
  const QStringList positional = parser.positionalArguments();
  return StartOptions{positional.isEmpty() ? QString() : positional.first()};
}

}  // namespace installer
