#include "tuner/app/command_line.h"

#include <QCommandLineParser>

namespace tuner {

std::variant<StartOptions, platform::ui::CommandLineEnd> ReadCommandLine(
    const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Ovrelin: настройка внешних модемов Zentrik.\n"
      "Состояние хранится в $VYRO_HKLM или ~/.config/vyro/hklm.reg; подробности: man dial."));
  const QCommandLineOption trace(
      QStringLiteral("trace"),
      QStringLiteral("Дописывать диалог с модемом в ФАЙЛ (то же, что VYRO_TRACE=ФАЙЛ)."),
      QStringLiteral("ФАЙЛ"));
  parser.addOption(trace);
  if (auto end = platform::ui::ReadCommandLine(parser, arguments, 0)) return *end;

  StartOptions options;
  options.trace_path =
      parser.isSet(trace) ? parser.value(trace) : qEnvironmentVariable("VYRO_TRACE");
  return options;
}

}  // namespace tuner
