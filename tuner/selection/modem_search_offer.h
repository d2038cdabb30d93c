// The search as the selection dialog offers it when it lists no modem: a question first (nothing
// is sent to any port unless the user says yes), then the search, then what it found and what it
// skipped, in one message.
#pragma once

#include <optional>

#include "tuner/core/modem_search.h"

namespace tuner {

inline const QString kSearchQuestion = QStringLiteral(
    "Не найдено ни одного установленного модема.\n"
    "Поискать модем на последовательных портах? Каждому порту будет послана команда AT.");

// Asks, searches when the user agrees, and tells the outcome (a registry that cannot be written
// in the error box). Returns the first modem installed; nullopt when the user declined or
// nothing was installed.
std::optional<InstalledModem> OfferModemSearch();

// The message after a search: the modems installed, then each port skipped with its reason.
QString SearchSummary(const SearchReport& report);

}  // namespace tuner
