/*
 * Brings the tuner's section of ~/.wvdialrc in line with the given settings and reports what
 * changed. UpdateWvdialrc and KeepWvdialrcInStep both end in Update, which works out the whole new
 * text in memory, names the change by comparing it with the old one, and only then replaces the
 * file. KeepWvdialrcInStep first checks that the section is there and asks for the chosen modem
 * only after that, so a user without the section never sees an error about the modem.
 */
#include "tuner/core/dialers/wvdialrc_update.h"

#include "platform/devices/stable_device.h"
#include "platform/error.h"
#include "tuner/core/dialers/wvdialrc_file.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/store/settings_store.h"

namespace tuner::dialers {
namespace {

using Change = WvdialrcUpdate::Change;

// What `read` gives of the file at `path`. The editor's reasons do not name the file; here it is
// named.
template <class Read>
auto NamingTheFile(const QString& path, Read read) {
  try {
    return read();
  } catch (const platform::Error& error) {
    throw platform::Error(QStringLiteral("Файл %1 не изменён: %2").arg(path, error.Message()));
  }
}

WvdialrcUpdate Update(const QString& path, const WvdialrcFile& file, const DialerSettings& settings,
                      bool dry_run) {
  WvdialrcUpdate update;
  update.path = path;
  // A value that wvdial would misread is already refused here, before the file's text is edited.
  update.section = DialerSectionText(settings);
  const QByteArray text =
      NamingTheFile(path, [&] { return WithDialerSection(file.text, settings); });
  // The missing file has to be tested first: its text is empty, so the later branches would call
  // it kAdded.
  if (!file.exists)
    update.change = Change::kCreated;
  else if (text == file.text)
    update.change = Change::kUnchanged;
  else
    update.change = HasDialerSection(file.text) ? Change::kUpdated : Change::kAdded;
  // A dry run returns the same change as a real one, with written still false, from which
  // ChangeText picks the future tense.
  if (dry_run || update.change == Change::kUnchanged) return update;
  ReplaceWvdialrc(path, text);
  update.written = true;
  return update;
}

}  // namespace

DialerSettings ChosenModemDialerSettings(const platform::devices::PortScan& scan) {
  const std::optional<QString> key = ChosenModemKeyPath();
  if (!key) throw platform::Error(kNoModemChosenMessage);
  DialerSettings settings;
  settings.device = platform::devices::StableDeviceOf(ReadSetting(kPort).toInt(), scan);
  // No stored USERINIT becomes an empty string, which makes the editor drop Init9.
  settings.init_string = ReadUserInit(*key).value_or(QString());
  return settings;
}

WvdialrcUpdate UpdateWvdialrc(const DialerSettings& settings, bool dry_run) {
  const QString path = WvdialrcPath();
  return Update(path, ReadWvdialrc(path), settings, dry_run);
}

std::optional<WvdialrcUpdate> KeepWvdialrcInStep(const platform::devices::PortScan& scan) {
  const QString path = WvdialrcPath();
  const WvdialrcFile file = ReadWvdialrc(path);
  // A text the editor cannot read throws here; it does not count as having no section.
  if (!file.exists || !NamingTheFile(path, [&] { return HasDialerSection(file.text); }))
    return std::nullopt;
  return Update(path, file, ChosenModemDialerSettings(scan), /*dry_run=*/false);
}

QString ChangeText(const WvdialrcUpdate& update) {
  const QString section = QStringLiteral("Раздел [%1]").arg(QString::fromUtf8(kDialerSectionName));
  switch (update.change) {
    case Change::kCreated:
      return update.written
                 ? QStringLiteral("%1 записан в новый файл %2").arg(section, update.path)
                 : QStringLiteral("%1 будет записан в новый файл %2").arg(section, update.path);
    case Change::kAdded:
      return update.written ? QStringLiteral("%1 добавлен в %2").arg(section, update.path)
                            : QStringLiteral("%1 будет добавлен в %2").arg(section, update.path);
    case Change::kUpdated:
      return update.written ? QStringLiteral("%1 в %2 обновлён").arg(section, update.path)
                            : QStringLiteral("%1 в %2 будет обновлён").arg(section, update.path);
    case Change::kUnchanged:
      return QStringLiteral("%1 в %2 уже такой").arg(section, update.path);
  }
  // Reached only by a value outside the enum; without a default, compilers can warn when a new
  // Change has no case.
  return {};
}

}  // namespace tuner::dialers
