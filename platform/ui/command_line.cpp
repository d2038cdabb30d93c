/*
 * Turns argv into either leave to start or a CommandLineEnd that says what to print and with which
 * status to end. Arguments() decodes argv, ReadCommandLine() judges it and Finish() prints the
 * outcome; none of them ends the process, which is left to the caller. A parse error comes before
 * everything else, then help, then version, and the count of positional arguments is checked last.
 */
#include "platform/ui/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/ui/qt_options.h"
#include "platform/ui/qt_translation.h"
#include "product_config.h"

namespace platform::ui {
namespace {

QString ProgramName(const QStringList& arguments) {
  return arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
}

// Both texts go in with one arg() call, so a "%1" that the user typed and the reason quotes is not
// taken for a placeholder.
CommandLineEnd Refuse(const QString& program, const QString& reason) {
  return {kUsageStatus, {}, QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(program, reason)};
}

}  // namespace

// argc_ is declared before application_, so it already holds 1 when QCoreApplication takes it by
// reference, and it lives as long as the application.
CommandLineApplication::CommandLineApplication(char** argv) : application_(argc_, argv) {
  LoadQtTranslation();
}

std::optional<CommandLineEnd> ReadCommandLine(QCommandLineParser& parser,
                                              const QStringList& arguments, int max_positional) {
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Показать эту справку и выйти."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Показать версию и выйти."));
  parser.addOption(help);
  parser.addOption(version);
  const QString program = ProgramName(arguments);

  // parse() only reports failure, where process() would print and exit by itself.
  if (!parser.parse(WithoutQtOptions(arguments))) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      // The parser gives names without dashes, so they are put back by length: "x" becomes -x,
      // "foo" becomes --foo. No unknown name means another fault, such as a missing value, which
      // errorText() describes.
      const QString dashes =
          unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
      return Refuse(program,
                    QStringLiteral("неизвестный параметр %1%2").arg(dashes, unknown.first()));
    }
    return Refuse(program, parser.errorText());
  }
  if (parser.isSet(help)) {
    // Qt's usage line names the running program's path, or a placeholder when there is no
    // application object yet; users read the name they typed.
    const QString named = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                       : QStringLiteral("<executable_name>");
    QString text = parser.helpText();
    // An empty name would be found at position 0 and put the program's name in front of the whole
    // text, hence the second condition.
    if (const qsizetype at = text.indexOf(named); at != -1 && !named.isEmpty())
      text.replace(at, named.size(), program);
    text += QStringLiteral(
        "\nПринимаются и стандартные параметры Qt: -platform, -style, -display, -session и "
        "другие.\n");
    return CommandLineEnd{0, text, {}};
  }
  if (parser.isSet(version))
    return CommandLineEnd{
        0, QStringLiteral("%1 %2\n").arg(program, QLatin1String(product::kVersion)), {}};
  // With a maximum of 1 and the arguments "a b", the size is 2 and at(1) names "b", the first one
  // too many.
  if (parser.positionalArguments().size() > max_positional)
    return Refuse(program, QStringLiteral("лишний аргумент «%1»")
                               .arg(parser.positionalArguments().at(max_positional)));
  return std::nullopt;
}

int Finish(const CommandLineEnd& end) {
  std::fputs(end.output.toLocal8Bit().constData(), stdout);
  std::fputs(end.error.toLocal8Bit().constData(), stderr);
  return end.status;
}

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace platform::ui
