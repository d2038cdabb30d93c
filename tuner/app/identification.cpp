#include "tuner/app/identification.h"

#include <exception>

#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/firmware/stored_identification.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {

void ShowModemInfo(QLabel* modem_label, QLabel* series_label, QLabel* firmware_label) {
  const QString modem = ReadSetting(kModem);
  const QString version = ReadSetting(kVersion);
  const auto row = DisplayRowFor(modem, version);
  if (!row) return;
  modem_label->setText(kMakerText);
  series_label->setText(row->series);
  firmware_label->setText(row->firmware);
}

void ParseIdentification(const QByteArray& buffer, const IdentificationTargets& targets) {
  std::exception_ptr error;
  try {
    StoreIdentification(buffer);  // one save; the window is brought up to date after it
  } catch (...) {
    error = std::current_exception();
  }
  targets.end_request();
  ShowModemInfo(targets.modem_label, targets.series_label, targets.firmware_label);
  ApplyFirmwareGating(targets.gated);
  if (error) std::rethrow_exception(error);
}

}  // namespace tuner
