/*
 * Records the identified series and firmware in one store edit: both values are deleted first,
 * then each matching row overwrites the one before, so no stale pair survives.
 */
#include "tuner/core/firmware/stored_identification.h"

#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {

void StoreIdentification(const QByteArray& buffer) {
  EditStore([&](StoreEdit& store) {
    store.Delete(kModem);
    store.Delete(kVersion);
    for (const IdRow& row : IdentificationTable()) {
      if (!buffer.contains(row.answer_text)) continue;
      store.Write(kModem, row.modem);
      store.Write(kVersion, row.version);
    }
  });
}

}  // namespace tuner
