/*
 * Turns dial's arguments into StartOptions and runs the jobs that need no window. ReadCommandLine
 * declares the options, lets the platform's reader parse them, refuses combinations that do not
 * fit together and only then fills StartOptions, so its result names one job at most. RunJob
 * prints the port list and the search from here and hands the other jobs to the settings, dialer
 * and Wine port functions. Results go to one stream and complaints to the other, and a
 * platform::Error thrown by a job ends as a message and status 1.
 */
#include "tuner/app/command_line.h"

#include <QCommandLineParser>
#include <limits>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"
#include "platform/error.h"
#include "tuner/app/dialer_job.h"
#include "tuner/app/settings_job.h"
#include "tuner/app/wine_port_job.h"
#include "tuner/core/modems/modem_search.h"

namespace tuner {
namespace {

using platform::devices::PortLine;
using platform::ui::CommandLineEnd;

// The complaint is the last member and the middle one stays empty: for the reason "X" it reads
// "dial: X" and, on the next line, the pointer to --help.
CommandLineEnd Refuse(const QString& reason) {
  return {platform::ui::kUsageStatus,
          {},
          QStringLiteral("dial: %1\nСправка: dial --help\n").arg(reason)};
}

// The port map made current from the ports udev lists, as the window program does at start.
void RefreshPortMap(QTextStream& err) {
  // A map that could not be saved is only a warning: the search still runs, and the new ports lack
  // COM numbers.
  if (!platform::devices::UpdatePortMap(platform::devices::EnumerateSerialPorts()).saved)
    err << QStringLiteral("dial: новые порты не удалось внести в реестр, номеров COM у них нет\n");
}

// "COM3<TAB>/dev/ttyUSB2<TAB>/dev/serial/by-id/...<TAB>FTDI FT232R[<TAB>нет устройства]"
QString PortLineText(const PortLine& line) {
  // An empty description becomes "-", so the state, added only when it has a word, is still the
  // fifth field.
  QStringList fields = {QStringLiteral("COM%1").arg(line.com), line.device, line.stable_name,
                        line.description.isEmpty() ? QStringLiteral("-") : line.description};
  if (const QString state = platform::devices::StateWord(line.state); !state.isEmpty())
    fields << state;
  return fields.join(QLatin1Char('\t'));
}

// The map as the window program's next start will hold it, written nowhere: listing changes
// nothing.
int PrintPortList(QTextStream& out) {
  const auto ports = platform::devices::EnumerateSerialPorts();
  // The new ports are merged in memory only. Both loops below use this one map and this one list
  // of ports, so they agree on which port has a number.
  const auto map = platform::devices::MapWithNewPorts(platform::devices::ReadPortMap(), ports);
  for (const PortLine& line : platform::devices::ListPorts(map, ports))
    out << PortLineText(line) << '\n';
  // Ports that got no entry even in the merged map have no number to be listed under, so they
  // follow at the end with "-" in its place.
  for (const auto& port : ports)
    if (!platform::devices::EntryOf(port, map))
      out << QStringLiteral("-\t%1\t%2\t%3\tнет свободного номера COM\n")
                 .arg(port.device, port.stable_name, port.description);
  return 0;
}

// Here the user can name a console on the command line, and so is told.
QString SkipReason(const SkippedPort& port) {
  if (port.why == SkippedPort::Why::kSystem)
    return port.reason + QStringLiteral(", пока его не назовут явно");
  return port.reason;
}

// A com of 0 or less stands for a port without a number: 3 gives "COM3", 0 gives "-".
QString PortName(int com) {
  return com > 0 ? QStringLiteral("COM%1").arg(com) : QStringLiteral("-");
}

int PrintSearch(const QStringList& devices, QTextStream& out, QTextStream& err) {
  RefreshPortMap(err);
  const SearchReport report = FindModems(PlanSearch(devices));
  for (const InstalledModem& modem : report.installed)
    out << QStringLiteral("установлен\t%1\t%2\t%3 (%4)\n")
               .arg(PortName(modem.com), modem.device, modem.model, modem.instance);
  for (const SkippedPort& port : report.skipped)
    out << QStringLiteral("пропущен\t%1\t%2\t%3\n")
               .arg(PortName(port.com), port.device, SkipReason(port));
  // Tested after both lists are printed, so what was installed or skipped before a failure is
  // still shown. Finding no modem does not by itself give status 1: only a failure text does.
  if (!report.failure.isEmpty()) {
    err << "dial: " << report.failure << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

std::variant<StartOptions, CommandLineEnd> ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Ovrelin: настройка внешних модемов Zentrik. Без параметров открывает окно программы.\n"
      "Состояние хранится в $VYRO_HKLM или ~/.config/vyro/hklm.reg; подробности: man dial."));
  // A third string, the value's name, makes an option take a value: trace, backup and restore do,
  // the rest are plain switches.
  const QCommandLineOption trace(
      QStringLiteral("trace"),
      QStringLiteral("Дописывать диалог с модемом в ФАЙЛ (то же, что VYRO_TRACE=ФАЙЛ)."),
      QStringLiteral("ФАЙЛ"));
  const QCommandLineOption list_ports(
      QStringLiteral("list-ports"),
      QStringLiteral("Показать последовательные порты: номер COM, устройство, постоянное имя, "
                     "описание и состояние."));
  const QCommandLineOption find_modems(
      QStringLiteral("find-modems"),
      QStringLiteral("Найти модемы на портах (на всех, кроме системной консоли, или на "
                     "названных устройствах) и установить найденные."));
  const QCommandLineOption backup(
      QStringLiteral("backup"),
      QStringLiteral("Определить модем и сохранить все настройки его микропрограммы в ФАЙЛ."),
      QStringLiteral("ФАЙЛ"));
  const QCommandLineOption restore(
      QStringLiteral("restore"),
      QStringLiteral("Восстановить настройки модема из ФАЙЛА: записать каждую группу, которая "
                     "есть у микропрограммы модема, и проверить её чтением."),
      QStringLiteral("ФАЙЛ"));
  const QCommandLineOption with_init_string(
      QStringLiteral("with-init-string"),
      QStringLiteral("С --restore: записать и строку инициализации из файла в настройки "
                     "выбранного модема."));
  const QCommandLineOption wvdial(
      QStringLiteral("wvdial"),
      QStringLiteral("Записать в ~/.wvdialrc раздел [Dialer Ovrelin]: постоянное имя устройства "
                     "порта выбранного модема, 115200 и Init9 = AT + его строка инициализации; "
                     "после этого раздел обновляется при каждой записи строки инициализации и "
                     "выборе модема или порта. Звонок: wvdial Ovrelin."));
  const QCommandLineOption chat_init(
      QStringLiteral("chat-init"),
      QStringLiteral("Показать строку скрипта chat для pppd, которая отправляет модему строку "
                     "инициализации (OK AT…)."));
  const QCommandLineOption wine_port(
      QStringLiteral("wine-port"),
      QStringLiteral("Сделать COM-порт Wine с номером порта выбранного модема (comN в "
                     "$WINEPREFIX или ~/.wine, папка dosdevices) ссылкой на постоянное имя "
                     "устройства модема, для утилиты прошивки."));
  const QCommandLineOption force(
      QStringLiteral("force"),
      QStringLiteral("С --wine-port: заменить и ссылку, которая ведёт на другое устройство."));
  const QCommandLineOption dry_run(
      QStringLiteral("dry-run"),
      QStringLiteral("С --restore: показать, что будет отправлено модему, ничего не отправляя; "
                     "с --wvdial: показать раздел, ничего не записывая; с --wine-port: показать, "
                     "что будет сделано, ничего не меняя."));
  parser.addOption(trace);
  parser.addOption(list_ports);
  parser.addOption(find_modems);
  parser.addOption(backup);
  parser.addOption(restore);
  parser.addOption(with_init_string);
  parser.addOption(wvdial);
  parser.addOption(chat_init);
  parser.addOption(wine_port);
  parser.addOption(force);
  parser.addOption(dry_run);
  // This only feeds the help text; QCommandLineParser does not enforce it, so devices without
  // --find-modems are refused by hand below.
  parser.addPositionalArgument(QStringLiteral("УСТРОЙСТВО"),
                               QStringLiteral("Устройство для --find-modems."),
                               QStringLiteral("[УСТРОЙСТВО...]"));
  // An end returned here, as for --help, goes straight to the caller, ahead of the checks below.
  if (auto end = platform::ui::ReadCommandLine(parser, arguments, std::numeric_limits<int>::max()))
    return *end;

  // Collects the jobs in the order of the list below, not of the command line: "--wvdial --backup
  // f" is refused naming --backup first, then --wvdial. With three jobs only the first two are
  // named.
  QStringList jobs;
  for (const QCommandLineOption* job :
       {&list_ports, &find_modems, &backup, &restore, &wvdial, &chat_init, &wine_port})
    if (parser.isSet(*job)) jobs << QStringLiteral("--") + job->names().first();
  if (jobs.size() > 1)
    return Refuse(QStringLiteral("%1 и %2 не задаются вместе").arg(jobs[0], jobs[1]));
  if (!parser.positionalArguments().isEmpty() && !parser.isSet(find_modems))
    return Refuse(QStringLiteral("устройства называются только с --find-modems"));
  if (parser.isSet(with_init_string) && !parser.isSet(restore))
    return Refuse(QStringLiteral("--with-init-string задаётся только с --restore"));
  if (parser.isSet(force) && !parser.isSet(wine_port))
    return Refuse(QStringLiteral("--force задаётся только с --wine-port"));
  if (parser.isSet(dry_run) && !parser.isSet(restore) && !parser.isSet(wvdial) &&
      !parser.isSet(wine_port))
    return Refuse(
        QStringLiteral("--dry-run задаётся только с --restore, --wvdial или --wine-port"));

  // From here at most one job is set, so the order of these tests does not matter; with none, job
  // stays kWindow.
  StartOptions options;
  if (parser.isSet(list_ports)) options.job = StartOptions::Job::kListPorts;
  if (parser.isSet(find_modems)) options.job = StartOptions::Job::kFindModems;
  if (parser.isSet(backup)) {
    options.job = StartOptions::Job::kBackup;
    options.settings_path = parser.value(backup);
  }
  if (parser.isSet(restore)) {
    options.job = StartOptions::Job::kRestore;
    options.settings_path = parser.value(restore);
  }
  if (parser.isSet(wvdial)) options.job = StartOptions::Job::kWvdial;
  if (parser.isSet(chat_init)) options.job = StartOptions::Job::kChatInit;
  if (parser.isSet(wine_port)) options.job = StartOptions::Job::kWinePort;
  // The switches can be copied without asking for the job, since the checks above let each through
  // only with a job it belongs to.
  options.force = parser.isSet(force);
  options.with_init_string = parser.isSet(with_init_string);
  options.dry_run = parser.isSet(dry_run);
  options.devices = parser.positionalArguments();
  // --trace wins over VYRO_TRACE even when its value is empty, which means no trace; with neither,
  // the path is empty too.
  options.trace_path =
      parser.isSet(trace) ? parser.value(trace) : qEnvironmentVariable("VYRO_TRACE");
  return options;
}

int RunJob(const StartOptions& options, QTextStream& out, QTextStream& err) {
  try {
    // There is no default case, so a compiler that warns of missed enumerators points out a Job
    // without a case.
    switch (options.job) {
      case StartOptions::Job::kListPorts:
        return PrintPortList(out);
      case StartOptions::Job::kFindModems:
        return PrintSearch(options.devices, out, err);
      case StartOptions::Job::kBackup:
        return RunBackup(options.settings_path, options.trace_path, out, err);
      case StartOptions::Job::kRestore:
        return RunRestore(options.settings_path, options.with_init_string, options.dry_run,
                          options.trace_path, out, err);
      case StartOptions::Job::kWvdial:
        return RunWvdial(options.dry_run, out);
      case StartOptions::Job::kChatInit:
        return RunChatInit(out);
      case StartOptions::Job::kWinePort:
        return RunWinePort(options.force, options.dry_run, out);
      // The window is not a job for this function: kWindow leaves the switch and ends with 1, the
      // same status as a caught error.
      case StartOptions::Job::kWindow:
        break;
    }
  } catch (const platform::Error& error) {
    err << "dial: " << error.Message() << '\n';
  }
  return 1;
}

}  // namespace tuner
