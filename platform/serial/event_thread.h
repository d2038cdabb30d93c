// The port's event thread: it waits for what happens on the line and hands each set of events to
// the window thread, one set at a time.
//
// The thread polls the port for received bytes and hang-up, and a wake-up descriptor that the
// writer (NoteWrite) and Stop() signal. It reads the driver's line error counters where the
// driver keeps them. A set is due when bytes are waiting that the handler has not been told of,
// the error counters moved, the line hung up, or a write is pending and the output queue has
// drained. The thread then posts the hand-over to the window thread and waits until it has run.
//
// The set itself is taken in the window thread, when the hand-over runs: everything that happened
// while the window thread was busy (sending with its pauses, say) is merged into that one set.
// kTxEmpty is taken before kRxChar, so a set that reports the drained output also reports every
// byte that had arrived by then, and the handler reads them before it handles kTxEmpty.
//
// Bytes that arrive while a set is handled (after the handler read, or while it shows a box) are
// reported in the next set as soon as the handler returns: they may be the rest of an answer,
// and must reach the response buffer before the next operation clears it.
//
// Hand-over: a queued call plus a wait for "handled or stopped" instead of a blocking queued call.
// With a blocking call, the window thread stopping the thread (Close) would wait for a thread that
// waits for the window thread. Stop() sets the flag, wakes the thread and joins it; a hand-over
// still queued then finds the flag and does nothing, and one that is running (Stop called from
// inside the handler) touches nothing after the handler returns.
//
// No busy loop: bytes that a handler was told of and did not read (NoteRead) are not reported
// again until more arrive (the thread then checks every 20 ms instead of polling for input), and
// a hang-up (the peer closed, the adapter went away) is reported once as kLost, after which the
// port is no longer polled and no kTxEmpty is reported: nothing leaves a dead line.
#pragma once

#include <QFlags>
#include <QObject>
#include <functional>
#include <memory>
#include <thread>

namespace platform::serial {

enum class Event {
  kRxChar = 0x1,     // bytes are waiting in the input queue
  kLineError = 0x2,  // a framing, parity, overrun or break error
  kTxEmpty = 0x4,    // the output queue ran empty after a write
  kLost = 0x8,       // the line hung up: the device went away, its descriptor is dead
};
Q_DECLARE_FLAGS(Events, Event)
Q_DECLARE_OPERATORS_FOR_FLAGS(Events)

class EventThread {
 public:
  using Deliver = std::function<void(Events)>;

  // Starts watching `fd`; each set is passed to `deliver` in the thread of `receiver`, which must
  // outlive this object. Returns nullptr and sets `*error` to the errno when the wake-up
  // descriptor or the thread cannot be created.
  static std::unique_ptr<EventThread> Start(int fd, QObject* receiver, Deliver deliver, int* error);
  // Stops the thread (see Stop).
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Ends the thread and waits for it; a set not yet handled is dropped. Safe to call from inside
  // `deliver`, and more than once. Call from the receiver's thread.
  void Stop();
  // A byte was written: report kTxEmpty once the output queue has drained.
  void NoteWrite();
  // The written bytes were given up (flushed): no kTxEmpty is reported for them.
  void DiscardWrites();
  // The window thread read the input queue: bytes that arrive from now on are new.
  void NoteRead();

 private:
  struct Link;
  explicit EventThread(std::shared_ptr<Link> link);
  static void Run(std::shared_ptr<Link> link);
  static void HandOver(const std::shared_ptr<Link>& link);
  static void HandleSet(Link& link);

  std::shared_ptr<Link> link_;
  std::thread thread_;
};

}  // namespace platform::serial
