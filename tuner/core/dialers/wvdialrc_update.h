// The chosen modem's section of the user's ~/.wvdialrc, from the settings store, the COM map and
// the modem's init string, which are only read: the hive is never changed here.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/devices/serial_ports.h"
#include "tuner/core/dialers/wvdial_section.h"

namespace tuner::dialers {

// What the dialers are told of the chosen modem: the stable device of its COM port (udev's
// ports from `scan`) and its USERINIT. Throws platform::Error when no modem or no port is
// chosen, the port has no stable device, or USERINIT is of another type.
DialerSettings ChosenModemDialerSettings(const platform::devices::PortScan& scan);

struct WvdialrcUpdate {
  enum class Change { kCreated, kAdded, kUpdated, kUnchanged };
  QString path;
  QByteArray section;  // the tuner's lines of it, as written or as they would be
  Change change = Change::kUnchanged;
  bool written = false;
};

// Writes the section holding `settings` into ~/.wvdialrc (WithDialerSection); a file that would
// not change is not written. With `dry_run`, reads and checks everything and writes nothing.
// Throws platform::Error, changing nothing, for a file that cannot be read, parsed or replaced.
WvdialrcUpdate UpdateWvdialrc(const DialerSettings& settings, bool dry_run = false);

// After a new init string, modem or port: brings the section in step with the chosen modem where
// ~/.wvdialrc has it; nullopt, reading nothing more, where there is no file or no section (the
// user has not asked for one). Throws as ChosenModemDialerSettings and UpdateWvdialrc.
std::optional<WvdialrcUpdate> KeepWvdialrcInStep(const platform::devices::PortScan& scan);

// One line for people: "Раздел [Dialer Ovrelin] в /home/u/.wvdialrc обновлён".
QString ChangeText(const WvdialrcUpdate& update);

// How the user dials with the section.
inline const QString kHowToDial = QStringLiteral(
    "Соединение: wvdial Ovrelin (телефон, имя и пароль — из раздела [Dialer Defaults])");

}  // namespace tuner::dialers
