/*
 * Takes the port from the settings store, finds that port's stable device, works out the change
 * the link needs and applies it unless the run is dry. Each step needs the result of the one
 * before. A dry run computes the same change as a real one, so its text describes what a real run
 * would do at that moment. Nothing is caught here: an error goes to the caller.
 */
#include "tuner/app/wine_port_job.h"

#include "platform/devices/stable_device.h"
#include "platform/shell/wine_ports.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/core/session/str_to_int.h"

namespace tuner {
namespace {

using platform::shell::WinePortChange;

QString ChangeText(const WinePortChange& change, bool dry_run) {
  const QString dry = QStringLiteral(" (пробный запуск: ничего не изменено)");
  switch (change.kind) {
    case WinePortChange::Kind::kCreate:
      // The paths are filled in by one arg() call, so a "%1" inside a path is not taken for a
      // place to fill.
      return dry_run
                 ? QStringLiteral("Будет создана ссылка %1 → %2").arg(change.link, change.device) +
                       dry
                 : QStringLiteral("Создана ссылка %1 → %2").arg(change.link, change.device);
    case WinePortChange::Kind::kReplace:
      return dry_run ? QStringLiteral("Ссылка %1 будет вести на %2 вместо %3")
                               .arg(change.link, change.device, change.previous) +
                           dry
                     : QStringLiteral("Ссылка %1 теперь ведёт на %2 (было: %3)")
                           .arg(change.link, change.device, change.previous);
    // Goes on to the text below, which is the same for a dry run, since there is nothing to change
    // either way.
    case WinePortChange::Kind::kUnchanged:
      break;
  }
  return QStringLiteral("Ссылка %1 уже ведёт на %2: ничего не изменено")
      .arg(change.link, change.device);
}

}  // namespace

int RunWinePort(bool force, bool dry_run, QTextStream& out) {
  const QString port = ReadSetting(kPort);
  const int com = port.isEmpty() ? 0 : StrToInt(port);
  const QString device = platform::devices::StableDeviceOf(com);
  const WinePortChange change =
      platform::shell::WinePortChangeFor(platform::shell::WinePrefix(), com, device, force);
  // Applied before anything is printed: if this throws, `out` does not claim a link that was not
  // made.
  if (!dry_run) platform::shell::ApplyWinePortChange(change);
  out << ChangeText(change, dry_run) << ".\n"
      << QStringLiteral("В утилите прошивки выберите порт COM%1.\n").arg(com);
  return 0;
}

}  // namespace tuner
