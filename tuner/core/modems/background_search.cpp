/*
 * Makes the plan and runs the search on one worker thread, posting each piece of news as a queued
 * call so that the handlers run in the thread this object lives in. The worker reads members
 * directly, so the destructor must wait for it before they are destroyed.
 */
#include "tuner/core/modems/background_search.h"

#include "platform/error.h"

namespace tuner {

BackgroundSearch::BackgroundSearch(std::function<SearchPlan()> plan, Handlers handlers,
                                   std::chrono::milliseconds answer_deadline)
    : plan_(std::move(plan)), handlers_(std::move(handlers)), answer_deadline_(answer_deadline) {}

BackgroundSearch::~BackgroundSearch() {
  stop_.request_stop();
  if (thread_) thread_->wait();
}

void BackgroundSearch::Tell(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void BackgroundSearch::Start() {
  thread_.reset(QThread::create([this] {
    SearchReport report;
    try {
      const SearchPlan plan = plan_();
      Tell([this, plan] {
        if (handlers_.planned) handlers_.planned(plan);
      });
      SearchControl control{stop_.get_token(), [this](const SearchPort& port) {
                              Tell([this, port] {
                                if (handlers_.port_done) handlers_.port_done(port);
                              });
                            }};
      // A stop requested while the plan was being made ends the search here, before any port is
      // asked.
      if (stop_.stop_requested())
        report.cancelled = true;
      else
        report = FindModems(plan, control, answer_deadline_);
    } catch (const platform::Error& error) {
      // `finished` is still posted after this, with the failure in its report.
      report.failure = error.Message();  // a hive that cannot be parsed
    }
    Tell([this, report] {
      if (handlers_.finished) handlers_.finished(report);
    });
  }));
  thread_->start();
}

void BackgroundSearch::Cancel() { stop_.request_stop(); }

}  // namespace tuner
