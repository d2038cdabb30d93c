// Recording the firmware that the modem names in its ATI3 answer, and showing series and
// firmware on the information tab.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <functional>
#include <optional>

#include "tuner/app/firmware_gating.h"

namespace tuner {

// The maker, series and firmware texts of the stored `modem` and `version`, when the display
// table knows the pair.
struct ModemInfo {
  QString maker;
  QString series;
  QString firmware;
};
std::optional<ModemInfo> StoredModemInfo();

// Sets the maker, series and firmware labels from the stored `modem` and `version` when the
// display table knows the pair; otherwise they keep their texts.
void ShowModemInfo(QLabel* modem_label, QLabel* series_label, QLabel* firmware_label);
// Sets them from `info`.
void ShowModemInfo(const ModemInfo& info, QLabel* modem_label, QLabel* series_label,
                   QLabel* firmware_label);

struct IdentificationTargets {
  std::function<void()> show_modem_info;  // ShowModemInfo on the window's labels
  GatedControls gated;
  std::function<void()> end_request;  // ends the pending request of the command session
};

// The parser of the identification request. Replaces `modem` and `version` in the store by the
// values of the last table row found in `buffer` (none found: both end up deleted). Whatever
// happens to the store, the request is then ended, the labels and the gating are applied again
// from what the store holds, and only then an error of the store is rethrown.
void ParseIdentification(const QByteArray& buffer, const IdentificationTargets& targets);

}  // namespace tuner
