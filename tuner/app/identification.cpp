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
    // One save for the whole step; a store that cannot be opened is left as it is.
    EditStore([&](StoreEdit& store) {
      store.Delete(kModem);
      store.Delete(kVersion);
      for (const IdRow& row : IdentificationTable()) {
        if (!buffer.contains(row.answer_text)) continue;
        store.Write(kModem, row.modem);
        store.Write(kVersion, row.version);
      }
    });
  } catch (...) {
    error = std::current_exception();
  }
  targets.end_request();
  ShowModemInfo(targets.modem_label, targets.series_label, targets.firmware_label);
  ApplyFirmwareGating(targets.gated);
  if (error) std::rethrow_exception(error);
}

}  // namespace tuner
