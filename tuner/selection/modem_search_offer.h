// The search as the selection dialog offers it when it lists no modem: a question first (nothing
// is sent to any port unless the user says yes), then the search on a thread of its own with a
// progress window that names the ports being asked and can cancel, then what it found and what
// it skipped, in one message.
#pragma once

#include <QObject>
#include <QProgressDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/message_boxes.h"
#include "tuner/core/modems/background_search.h"

namespace tuner {

inline const QString kSearchQuestion = QStringLiteral(
    "Не найдено ни одного установленного модема.\n"
    "Поискать модем на последовательных портах? Каждому порту будет послана команда AT.");

// Said in place of the question where a modem found could not be installed.
QString UnwritableStoreMessage(const QString& hive_path);

// Where the offer is made, which decides what the user can do next.
enum class OfferPlace {
  kFirstStart,   // the dialog of the first start, over the disabled main window
  kModemButton,  // the dialog shown by "Модем"
};

// The message after a search: the modems installed, or, cancelled, the modems that had answered
// and the ports not asked to the end; each port skipped with its reason; and, where nothing was
// installed, how to search again from `place`.
QString SearchSummary(const SearchReport& report, OfferPlace place);

class ModemSearchOffer : public QObject {
 public:
  // `window`: the dialog over which the progress window shows. `installed`: called with the
  // first modem that a search installed. `plan`: the ports to ask, made on the search's thread.
  // `boxes`: the question and the messages.
  ModemSearchOffer(QWidget* window, platform::ui::MessageBoxes& boxes,
                   std::function<void(const InstalledModem&)> installed,
                   std::function<SearchPlan()> plan);
  ~ModemSearchOffer() override;

  // Asks and, when the user agrees, starts the search and returns; the rest follows from the
  // event loop. Where the hive cannot be written it says so in place of asking, once per run.
  // Nothing happens while a search runs.
  void Offer(OfferPlace place);

  bool Searching() const { return search_ != nullptr; }

 private:
  void OnPlanned(const SearchPlan& plan);
  void OnPortDone(const SearchPort& port);
  void OnFinished(const SearchReport& report);
  void ShowAsked();

  QWidget* window_;
  platform::ui::MessageBoxes& boxes_;
  std::function<void(const InstalledModem&)> installed_;
  std::function<SearchPlan()> plan_;
  OfferPlace place_ = OfferPlace::kFirstStart;
  bool unwritable_told_ = false;
  std::unique_ptr<BackgroundSearch> search_;
  QProgressDialog* progress_ = nullptr;
  std::vector<SearchPort> asking_;
};

}  // namespace tuner
