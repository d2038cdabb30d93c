/*
 * Runs the modem search for the user: Offer checks that the registry can be saved, asks, opens a
 * progress window and starts a background search. Its three handlers then drive the rest: the plan
 * sets the range, each finished port moves the bar, and the end closes the window, shows the
 * summary and passes on the first installed modem. A non-null search_ marks a search as running
 * and blocks a second one.
 */
#include "tuner/selection/modem_search_offer.h"

#include <algorithm>

#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"

namespace tuner {
namespace {

// A port without a COM number has com at 0 or below and is named by its device alone; otherwise 3
// and ttyUSB0 give "COM3 (ttyUSB0)".
QString PortText(int com, const QString& device) {
  return com > 0 ? QStringLiteral("COM%1 (%2)").arg(com).arg(device) : device;
}

QString Ports(const std::vector<SearchPort>& ports) {
  QStringList names;
  for (const SearchPort& port : ports) names << QStringLiteral("COM%1").arg(port.com);
  return names.join(QStringLiteral(", "));
}

}  // namespace

QString UnwritableStoreMessage(const QString& hive_path) {
  return QStringLiteral(
             "Не найдено ни одного установленного модема, а найти и установить его нельзя: файл "
             "реестра %1 не записывается.")
      .arg(hive_path);
}

// An empty list means no port is still being asked, so the text depends on whether a modem has
// answered. A single port is named with its device, several by COM number only to keep the line
// short.
QString SearchProgressText(const std::vector<SearchPort>& asking, bool found) {
  if (asking.empty())
    return found ? QStringLiteral("Поиск модема: найденное устанавливается…")
                 : QStringLiteral("Поиск модема: модем не найден");
  if (asking.size() == 1)
    return QStringLiteral("Поиск модема: опрашивается %1")
        .arg(PortText(asking.front().com, asking.front().device));
  return QStringLiteral("Поиск модема: опрашиваются %1").arg(Ports(asking));
}

QString SearchSummary(const SearchReport& report, OfferPlace place) {
  QStringList lines;
  if (report.cancelled) {
    lines << QStringLiteral("Поиск отменён, модемы не установлены.");
    // Modems that answered before the cancel are listed as found only, since nothing was
    // installed.
    for (const InstalledModem& modem : report.found)
      lines << QStringLiteral("До отмены ответил модем %1 на %2.")
                   .arg(modem.model, PortText(modem.com, modem.device));
    if (!report.unfinished.empty())
      lines << QStringLiteral("Не опрошены до конца: %1.").arg(Ports(report.unfinished));
  } else if (report.installed.empty()) {
    lines << QStringLiteral("Модем не найден.");
  }
  for (const InstalledModem& modem : report.installed)
    lines << QStringLiteral("Установлен модем %1 на COM%2 (%3).")
                 .arg(modem.model)
                 .arg(modem.com)
                 .arg(modem.device);
  for (const SkippedPort& port : report.skipped)
    lines << PortText(port.com, port.device) + QStringLiteral(": ") + port.reason;
  // Also reached after a cancelled search, so both ways of ending without a modem tell the user
  // how to try again.
  if (report.installed.empty())
    lines << (place == OfferPlace::kFirstStart
                  ? QStringLiteral("Чтобы поискать снова, подключите модем и запустите программу "
                                   "ещё раз.")
                  : QStringLiteral("Чтобы поискать снова, подключите модем и нажмите «Модем»."));
  return lines.join(QLatin1Char('\n'));
}

ModemSearchOffer::ModemSearchOffer(QWidget* window, platform::ui::MessageBoxes& boxes,
                                   std::function<void(const InstalledModem&)> installed,
                                   std::function<SearchPlan()> plan)
    : window_(window), boxes_(boxes), installed_(std::move(installed)), plan_(std::move(plan)) {}

ModemSearchOffer::~ModemSearchOffer() = default;

void ModemSearchOffer::Offer(OfferPlace place) {
  if (search_) return;
  const QString hive = platform::registry::HivePath();
  if (!platform::registry::CanSaveHive()) {
    // Told once per object; later offers return silently while the hive stays unwritable.
    if (!unwritable_told_) boxes_.ShowMessage(UnwritableStoreMessage(hive));
    unwritable_told_ = true;
    return;
  }
  if (!boxes_.AskYesNo(kSearchQuestion)) return;

  // Kept for OnFinished, which words the summary long after this call has returned.
  place_ = place;
  asking_.clear();
  found_ = false;
  progress_ = new QProgressDialog(window_);
  progress_->setObjectName(QStringLiteral("SearchProgress"));
  progress_->setWindowTitle(platform::ui::ApplicationTitle());
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setCancelButtonText(QStringLiteral("Отмена"));
  progress_->setLabelText(QStringLiteral("Поиск модема: составляется список портов…"));
  // Without these two, the bar reaching its maximum would reset and hide the window while found
  // modems are still being installed.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Shows the window at once instead of after Qt's default delay.
  progress_->setMinimumDuration(0);
  // An equal minimum and maximum give a busy indicator until the number of ports is known.
  progress_->setRange(0, 0);
  progress_->setValue(0);
  // The handlers use progress_ and touch widgets, so the window must exist before Start and they
  // must run on the GUI thread.
  search_ = std::make_unique<BackgroundSearch>(
      plan_, BackgroundSearch::Handlers{
                 [this](const SearchPlan& plan) { OnPlanned(plan); },
                 [this](const SearchPort& port, bool modem) { OnPortDone(port, modem); },
                 [this](const SearchReport& report) { OnFinished(report); }});
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    // Cancelling only asks the search to stop; search_ stays set until OnFinished, so no new
    // search can start in between.
    if (search_) search_->Cancel();
  });
  progress_->show();
  search_->Start();
}

// A modal progress window's setValue() handles pending events, the search's end among them:
// it comes last. Once cancelled, the window stays closed: setValue() would show it again.
void ModemSearchOffer::OnPlanned(const SearchPlan& plan) {
  asking_ = plan.ports;
  if (progress_->wasCanceled()) return;
  ShowAsked();
  // A plan without ports gets the range 0 to 1, because 0 to 0 would bring the busy indicator
  // back.
  progress_->setRange(0, std::max(1, int(plan.ports.size())));
  progress_->setValue(0);
}

void ModemSearchOffer::OnPortDone(const SearchPort& port, bool modem) {
  // Done before the cancel check, so the list of ports still being asked stays right even with the
  // window closed.
  std::erase_if(asking_, [&](const SearchPort& asked) { return asked.com == port.com; });
  found_ = found_ || modem;
  if (progress_->wasCanceled()) return;
  ShowAsked();
  // The value counts finished ports: with three ports it goes from 0 to 3, in whatever order they
  // end.
  progress_->setValue(progress_->value() + 1);
}

void ModemSearchOffer::ShowAsked() { progress_->setLabelText(SearchProgressText(asking_, found_)); }

void ModemSearchOffer::OnFinished(const SearchReport& report) {
  // The search object is in the middle of telling this: it goes once the event loop is back.
  search_.release()->deleteLater();
  // Hidden explicitly, as the deferred deletion comes later and the window would otherwise stand
  // beside the summary.
  progress_->hide();
  progress_->deleteLater();
  progress_ = nullptr;
  boxes_.ShowMessage(SearchSummary(report, place_));
  if (!report.failure.isEmpty()) boxes_.ShowError(report.failure);
  // Comes after the messages, and passes on only the first modem even when several were installed.
  if (!report.installed.empty()) installed_(report.installed.front());
}

}  // namespace tuner
