#include "platform/serial/event_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/posix/descriptor.h"
#include "platform/posix/retry.h"
#include "platform/serial/tty_io.h"

namespace platform::serial {

namespace {

// How often the thread looks again while output is still draining after a write.
constexpr int kDrainCheckMs = 5;
// How often it looks for more bytes while the handler has left some unread.
constexpr int kUnreadCheckMs = 20;

}  // namespace

struct EventThread::Link {
  int fd = -1;
  posix::Descriptor wake_fd;
  QObject* receiver = nullptr;
  Deliver deliver;

  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;     // guarded by mutex
  bool handled = false;  // guarded by mutex

  // Set by the window thread (NoteWrite, DiscardWrites, HandleSet), read by the event thread.
  std::atomic<bool> tx_pending{false};
  std::atomic<std::uint64_t> reads{0};

  // Kept by the event thread between sets, and by the window thread while it handles a set (the
  // event thread waits meanwhile, and the mutex hand-over orders the two).
  int left_unread = 0;  // bytes waiting that a handler was told of and did not read
  std::optional<std::uint64_t> errors_seen;
  bool hung_up = false;
  bool hang_up_reported = false;

  bool Stopped() {
    std::lock_guard lock(mutex);
    return stop;
  }
};

std::unique_ptr<EventThread> EventThread::Start(int fd, QObject* receiver, Deliver deliver,
                                                int* error) {
  auto link = std::make_shared<Link>();
  link->fd = fd;
  link->receiver = receiver;
  link->deliver = std::move(deliver);
  link->errors_seen = tty::LineErrorCount(fd);
  link->wake_fd.Reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!link->wake_fd.IsOpen()) {
    *error = errno;
    return nullptr;
  }
  std::unique_ptr<EventThread> events(new EventThread(link));
  try {
    events->thread_ = std::thread(&EventThread::Run, link);
  } catch (const std::system_error& e) {
    *error = e.code().value();
    return nullptr;
  }
  return events;
}

EventThread::EventThread(std::shared_ptr<Link> link) : link_(std::move(link)) {}

EventThread::~EventThread() { Stop(); }

void EventThread::Stop() {
  {
    std::lock_guard lock(link_->mutex);
    link_->stop = true;
  }
  link_->changed.notify_all();
  const std::uint64_t one = 1;
  posix::RetryOnEintr([&] { return write(link_->wake_fd.Get(), &one, sizeof one); });
  if (thread_.joinable()) thread_.join();
}

void EventThread::NoteWrite() {
  link_->tx_pending.store(true);
  const std::uint64_t one = 1;
  posix::RetryOnEintr([&] { return write(link_->wake_fd.Get(), &one, sizeof one); });
}

void EventThread::DiscardWrites() { link_->tx_pending.store(false); }

void EventThread::NoteRead() { link_->reads.fetch_add(1); }

void EventThread::Run(std::shared_ptr<Link> link) {
  for (;;) {
    const bool draining = !link->hung_up && link->tx_pending.load();
    const bool unread = !link->hung_up && link->left_unread > 0;
    pollfd fds[2] = {
        {link->wake_fd.Get(), POLLIN, 0},
        // Once hung up the port is left out: it would report POLLHUP at every poll.
        {link->hung_up ? -1 : link->fd, static_cast<short>(unread ? 0 : POLLIN), 0},
    };
    const int timeout = draining ? kDrainCheckMs : unread ? kUnreadCheckMs : -1;
    posix::RetryOnEintr([&] { return poll(fds, 2, timeout); });
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      posix::RetryOnEintr([&] { return read(link->wake_fd.Get(), &count, sizeof count); });
    }
    if (link->Stopped()) return;

    bool due = false;
    if (!link->hung_up && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      link->hung_up = true;
      due = true;
    }
    if (!link->hung_up) {
      const int waiting = tty::BytesWaiting(link->fd);
      if (waiting > link->left_unread)
        due = true;
      else
        link->left_unread = waiting;  // read meanwhile outside a set
      if (tty::LineErrorCount(link->fd) != link->errors_seen) due = true;
      if (link->tx_pending.load() && tty::OutputDrained(link->fd)) due = true;
    }
    if (due) HandOver(link);
  }
}

void EventThread::HandOver(const std::shared_ptr<Link>& link) {
  {
    std::lock_guard lock(link->mutex);
    link->handled = false;
  }
  QMetaObject::invokeMethod(
      link->receiver, [link] { HandleSet(*link); }, Qt::QueuedConnection);
  std::unique_lock lock(link->mutex);
  link->changed.wait(lock, [&] { return link->handled || link->stop; });
}

void EventThread::HandleSet(Link& link) {
  if (link.Stopped()) return;  // stopped after this set was posted

  // A line that died since the thread last looked counts as dead already: nothing is dispatched on
  // it.
  if (!link.hung_up && tty::HungUp(link.fd)) link.hung_up = true;
  Events set;
  int waiting = 0;
  if (!link.hung_up) {
    // Drained output first, received bytes second: see the header.
    if (link.tx_pending.load() && tty::OutputDrained(link.fd)) {
      set |= Event::kTxEmpty;
      link.tx_pending.store(false);
    }
    waiting = tty::BytesWaiting(link.fd);
    if (waiting > link.left_unread) set |= Event::kRxChar;
    const auto errors = tty::LineErrorCount(link.fd);
    if (errors != link.errors_seen) {
      set |= Event::kLineError;
      link.errors_seen = errors;
    }
  } else {
    // What was written never leaves a dead line: there is no transmit-empty to report.
    link.tx_pending.store(false);
    if (!link.hang_up_reported) {
      set |= Event::kLost;
      link.hang_up_reported = true;
    }
  }
  const std::uint64_t reads_before = link.reads.load();

  // Let the event thread go on however the handler ends, unless the port was stopped meanwhile:
  // then `link` is no longer read (its descriptor may be closed).
  struct Finish {
    Link& link;
    int waiting;
    std::uint64_t reads_before;
    ~Finish() {
      {
        std::lock_guard lock(link.mutex);
        if (link.stop) return;
        // A handler that read has seen everything up to its read: whatever waits now came later
        // and is reported at once. One that did not read is not told of the same bytes again.
        const bool read = link.reads.load() != reads_before;
        link.left_unread = link.hung_up || read ? 0 : waiting;
        link.handled = true;
      }
      link.changed.notify_all();
    }
  } finish{link, waiting, reads_before};

  if (set) {
    const Deliver deliver = link.deliver;  // a copy: the handler may destroy the port
    deliver(set);
  }
}

}  // namespace platform::serial
