/*
 * Runs the updates of the wvdial section and reports them to the log and in boxes. WriteSection()
 * lets an error pass to its caller, while KeepInStep() catches platform::Error and shows it
 * itself.
 */
#include "tuner/registers/dialer_sync.h"

#include "platform/error.h"
#include "tuner/core/dialers/wvdialrc_update.h"

namespace tuner {

DialerSync::DialerSync(platform::ui::MessageBoxes& boxes, platform::devices::PortScan scan, Log log)
    : boxes_(boxes), scan_(std::move(scan)), log_(std::move(log)) {}

void DialerSync::WriteSection() {
  const dialers::WvdialrcUpdate update =
      dialers::UpdateWvdialrc(dialers::ChosenModemDialerSettings(scan_));
  // An update that throws never gets here, so neither the log nor the box reports it as done.
  log_(dialers::ChangeText(update));
  boxes_.ShowMessage(dialers::ChangeText(update) + QStringLiteral(":\n\n") +
                     QString::fromUtf8(update.section) + u'\n' + dialers::kHowToDial);
}

void DialerSync::KeepInStep() {
  try {
    // An empty optional leaves nothing to report, so the log stays as it is.
    if (const auto update = dialers::KeepWvdialrcInStep(scan_)) log_(dialers::ChangeText(*update));
  } catch (const platform::Error& error) {
    const QString text = QStringLiteral("Раздел [%1] для wvdial не обновлён: %2")
                             .arg(QString::fromUtf8(dialers::kDialerSectionName), error.Message());
    log_(text);
    boxes_.ShowError(text);
  }
}

}  // namespace tuner
