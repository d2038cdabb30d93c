#include "tuner/app/identification.h"

#include <exception>

#include "tuner/core/identification_table.h"
#include "tuner/core/settings_store.h"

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
    // One opening for the whole group; a store that cannot be opened is left as it is.
    if (auto store = OpenStoreForWriting()) {
      store->DeleteValue(kModem);
      store->DeleteValue(kVersion);
      for (const IdRow& row : IdentificationTable()) {
        if (!buffer.contains(row.answer_text)) continue;
        store->WriteString(kModem, row.modem);
        store->WriteString(kVersion, row.version);
      }
    }  // the store is closed here, before the window is brought up to date
  } catch (...) {
    error = std::current_exception();
  }
  targets.end_request();
  ShowModemInfo(targets.modem_label, targets.series_label, targets.firmware_label);
  ApplyFirmwareGating(targets.gated);
  if (error) std::rethrow_exception(error);
}

}  // namespace tuner
