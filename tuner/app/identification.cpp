/*
 * Carries the modem's identification answer into the settings store and from there to the window.
 * The parser hands nothing it found to the labels directly: they are filled by looking up the
 * stored pair again, so the store must be written first.
 */
#include "tuner/app/identification.h"

#include <exception>

#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/firmware/stored_identification.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {

std::optional<ModemInfo> StoredModemInfo() {
  const QString modem = ReadSetting(kModem);
  const QString version = ReadSetting(kVersion);
  const auto row = DisplayRowFor(modem, version);
  if (!row) return std::nullopt;
  // Only series and firmware come from the table row; the maker is the same text for every known
  // pair.
  return ModemInfo{kMakerText, row->series, row->firmware};
}

void ShowModemInfo(const ModemInfo& info, QLabel* modem_label, QLabel* series_label,
                   QLabel* firmware_label) {
  modem_label->setText(info.maker);
  series_label->setText(info.series);
  firmware_label->setText(info.firmware);
}

void ShowModemInfo(QLabel* modem_label, QLabel* series_label, QLabel* firmware_label) {
  if (const std::optional<ModemInfo> info = StoredModemInfo())
    ShowModemInfo(*info, modem_label, series_label, firmware_label);
}

void ParseIdentification(const QByteArray& buffer, const IdentificationTargets& targets) {
  std::exception_ptr error;
  try {
    StoreIdentification(buffer);  // one save; the window is brought up to date after it
  } catch (...) {
    error = std::current_exception();
  }
  // Ended before the refresh, so an exception from the labels or the gating cannot leave the
  // request pending.
  targets.end_request();
  targets.show_modem_info();
  ApplyFirmwareGating(targets.gated);
  if (error) std::rethrow_exception(error);
}

}  // namespace tuner
