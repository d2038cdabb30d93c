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
  int wake_fd = -1;
  QObject* receiver = nullptr;
  Deliver deliver;

  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;     // guarded by mutex
  bool handled = false;  // guarded by mutex

  std::atomic<std::uint64_t> writes{0};

  // Kept by the event thread between sets, and by the window thread while it handles a set (the
  // event thread waits meanwhile, and the mutex hand-over orders the two).
  std::uint64_t reported_writes = 0;
  int left_unread = 0;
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
  link->wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (link->wake_fd == -1) {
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

EventThread::~EventThread() {
  Stop();
  close(link_->wake_fd);
}

void EventThread::Stop() {
  {
    std::lock_guard lock(link_->mutex);
    link_->stop = true;
  }
  link_->changed.notify_all();
  const std::uint64_t one = 1;
  tty::RetryOnEintr([&] { return write(link_->wake_fd, &one, sizeof one); });
  if (thread_.joinable()) thread_.join();
}

void EventThread::NoteWrite() {
  link_->writes.fetch_add(1);
  const std::uint64_t one = 1;
  tty::RetryOnEintr([&] { return write(link_->wake_fd, &one, sizeof one); });
}

void EventThread::Run(std::shared_ptr<Link> link) {
  for (;;) {
    const bool draining = link->writes.load() != link->reported_writes;
    const bool unread = !link->hung_up && link->left_unread > 0;
    pollfd fds[2] = {
        {link->wake_fd, POLLIN, 0},
        // Once hung up the port is left out: it would report POLLHUP at every poll.
        {link->hung_up ? -1 : link->fd, static_cast<short>(unread ? 0 : POLLIN), 0},
    };
    const int timeout = draining ? kDrainCheckMs : unread ? kUnreadCheckMs : -1;
    tty::RetryOnEintr([&] { return poll(fds, 2, timeout); });
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      tty::RetryOnEintr([&] { return read(link->wake_fd, &count, sizeof count); });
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
    }
    if (link->writes.load() != link->reported_writes && tty::OutputDrained(link->fd)) due = true;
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

  Events set;
  // Drained output first, received bytes second: see the header.
  const std::uint64_t writes = link.writes.load();
  if (writes != link.reported_writes && tty::OutputDrained(link.fd)) {
    set |= Event::kTxEmpty;
    link.reported_writes = writes;
  }
  if (!link.hung_up) {
    if (tty::BytesWaiting(link.fd) > link.left_unread) set |= Event::kRxChar;
    const auto errors = tty::LineErrorCount(link.fd);
    if (errors != link.errors_seen) {
      set |= Event::kLineError;
      link.errors_seen = errors;
    }
  } else if (!link.hang_up_reported) {
    set |= Event::kLineError;
    link.hang_up_reported = true;
  }

  // Let the event thread go on however the handler ends, unless the port was stopped meanwhile:
  // then `link` is no longer read (its descriptor may be closed).
  struct Finish {
    Link& link;
    ~Finish() {
      {
        std::lock_guard lock(link.mutex);
        if (link.stop) return;
        link.left_unread = link.hung_up ? 0 : tty::BytesWaiting(link.fd);
        link.handled = true;
      }
      link.changed.notify_all();
    }
  } finish{link};

  if (set) {
    const Deliver deliver = link.deliver;  // a copy: the handler may destroy the port
    deliver(set);
  }
}

}  // namespace platform::serial
