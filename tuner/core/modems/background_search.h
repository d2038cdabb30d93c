// The modem search on a thread of its own, so that the window goes on (repaints, shows how far
// the search is, takes a cancel) while ports are asked. What the search tells arrives in the
// thread that made this object, through its event loop.
#pragma once

#include <QObject>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

#include "tuner/core/modems/modem_search.h"

namespace tuner {

class BackgroundSearch : public QObject {
 public:
  struct Handlers {
    std::function<void(const SearchPlan& plan)> planned;    // the ports about to be asked
    std::function<void(const SearchPort& port)> port_done;  // one of them has been asked
    std::function<void(const SearchReport& report)> finished;
  };

  // `plan` runs on the search's thread first (it may update the port map, which takes a while).
  BackgroundSearch(std::function<SearchPlan()> plan, Handlers handlers,
                   std::chrono::milliseconds answer_deadline = platform::devices::kAnswerDeadline);
  // Stops the search and waits for its thread; no handler runs after that.
  ~BackgroundSearch() override;

  void Start();
  // Stops the asking at once; `finished` follows with a cancelled report, or with what was
  // installed when the installing had begun.
  void Cancel();
  bool Running() const { return thread_ && thread_->isRunning(); }

 private:
  // Runs `call` in this object's thread, unless this object is gone by then.
  void Tell(std::function<void()> call);

  std::function<SearchPlan()> plan_;
  Handlers handlers_;
  std::chrono::milliseconds answer_deadline_;
  std::stop_source stop_;
  std::unique_ptr<QThread> thread_;
};

}  // namespace tuner
