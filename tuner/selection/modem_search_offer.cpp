#include "tuner/selection/modem_search_offer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>

#include "platform/ui/message_boxes.h"

namespace tuner {

QString SearchSummary(const SearchReport& report) {
  QStringList lines;
  if (report.installed.empty()) lines << QStringLiteral("Модем не найден.");
  for (const InstalledModem& modem : report.installed)
    lines << QStringLiteral("Установлен модем %1 на COM%2 (%3).")
                 .arg(modem.model)
                 .arg(modem.com)
                 .arg(modem.device);
  for (const SkippedPort& port : report.skipped) {
    const QString name =
        port.com > 0 ? QStringLiteral("COM%1 (%2)").arg(port.com).arg(port.device) : port.device;
    lines << name + QStringLiteral(": ") + port.reason;
  }
  return lines.join(QLatin1Char('\n'));
}

std::optional<InstalledModem> OfferModemSearch() {
  if (!platform::ui::Boxes().AskYesNo(kSearchQuestion)) return std::nullopt;
  const SearchReport report = [] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return FindModems(PlanSearch());
  }();
  platform::ui::Boxes().ShowMessage(SearchSummary(report));
  if (!report.failure.isEmpty()) platform::ui::Boxes().ShowError(report.failure);
  if (report.installed.empty()) return std::nullopt;
  return report.installed.front();
}

}  // namespace tuner
