/*
 * Passes the chosen modem's settings to the dialers code and prints what comes back; the two jobs
 * let platform::Error through to their caller, while KeepWvdialrcInStep reports it itself.
 */
#include "tuner/app/dialer_job.h"

#include "platform/devices/serial_ports.h"
#include "platform/error.h"
#include "platform/text/code_page.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/dialers/chat_line.h"
#include "tuner/core/dialers/wvdialrc_update.h"

namespace tuner {

int RunWvdial(bool dry_run, QTextStream& out) {
  const dialers::DialerSettings settings =
      dialers::ChosenModemDialerSettings(platform::devices::EnumerateSerialPorts);
  const dialers::WvdialrcUpdate update = dialers::UpdateWvdialrc(settings, dry_run);
  out << QString::fromUtf8(update.section) << dialers::ChangeText(update);
  if (dry_run) out << QStringLiteral(" (--dry-run: ничего не записано)");
  out << '\n' << dialers::kHowToDial << '\n';
  return 0;
}

int RunChatInit(QTextStream& out) {
  const std::optional<QString> key = ChosenModemKeyPath();
  if (!key) throw platform::Error(kNoModemChosenMessage);
  // A modem without a stored init string gives an empty one, not an error; the line is built in
  // CP1251 and decoded for the stream.
  out << platform::text::FromCp1251(dialers::ChatInitLine(ReadUserInit(*key).value_or(QString())))
      << '\n';
  return 0;
}

void KeepWvdialrcInStep(QTextStream& out, QTextStream& err) {
  // A platform::Error here is printed, not thrown, so the caller carries on.
  try {
    if (const auto update = dialers::KeepWvdialrcInStep(platform::devices::EnumerateSerialPorts))
      out << dialers::ChangeText(*update) << '\n';
  } catch (const platform::Error& error) {
    err << "dial: " << error.Message() << '\n';
  }
}

}  // namespace tuner
