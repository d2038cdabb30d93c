// The dialogue trace, for support: every chunk of bytes the tuner sends to the modem or receives
// from it, appended to a file as one line:
//
//   <monotonic ms> <send|recv> <request kind> <bytes as cat -v shows them>
//
// Control characters are in caret notation (CR is ^M, LF is ^J, DEL is ^?), bytes above 127
// are "M-" and the notation of their low seven bits, so every line is printable text. Each
// opening writes a "#" line naming the program and the wall-clock time, so that runs appended
// to one file can be told apart.
//
// Tracing must not slow the 50 ms pace: a line is formatted in memory and written with one
// write(2) to a descriptor opened O_APPEND, unbuffered, so nothing waits on a flush and a line
// is never split by another writer of the same file. A file that cannot be opened or written is
// reported once to the owner, which says so when the operation at hand is over; the tuner goes
// on without the trace. So is a path that leads to no regular file (a FIFO, whose open would
// wait for a reader for ever, or a device): it is never written.
//
// A device that floods the line would fill the disk: the file ends at its limit (kMaxTraceBytes),
// earlier runs included, with a last "#" line that says so, and the owner is told once.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

#include "platform/posix/descriptor.h"

namespace tuner {

enum class TraceDirection { kSend, kReceive };

// Far more than support needs (a session of every read and write is some tens of KiB), and
// small enough to mail.
inline constexpr qint64 kMaxTraceBytes = 64LL * 1024 * 1024;

// One line of the trace, with its line feed.
QByteArray TraceLine(std::chrono::milliseconds monotonic, TraceDirection direction, int kind,
                     const QByteArray& bytes);

class DialogueTrace {
 public:
  using Clock = std::chrono::steady_clock;

  // Told once why the trace stopped: the message for the user.
  using FailureObserver = std::function<void(const QString& message)>;

  // Appends to `path`, creating it (mode 0600) when missing, up to `max_bytes`; an empty path
  // traces nothing. A path that cannot be opened, or that leads to no regular file, is reported
  // now, once.
  DialogueTrace(const QString& path, FailureObserver on_failure, qint64 max_bytes = kMaxTraceBytes);

  bool IsOn() const { return fd_.IsOpen(); }

  // Records one chunk that was sent or received at `when`. Does nothing when the trace is off;
  // a failed write is reported once and turns the trace off.
  void Record(TraceDirection direction, int kind, const QByteArray& bytes,
              Clock::time_point when = Clock::now());

 private:
  // Writes `line` where it fits below the limit; else ends the trace.
  void Write(const QByteArray& line);
  void Append(const QByteArray& line);
  // Ends the trace and tells the owner why: the file cannot be written, or it is full.
  void Fail(const QString& why);
  void TurnOff(const QString& message);

  QString path_;
  FailureObserver on_failure_;
  qint64 max_bytes_;
  QByteArray stopped_line_;  // the last line of a trace that reached max_bytes_
  qint64 size_ = 0;          // of the file, as far as this trace knows
  platform::posix::Descriptor fd_;
};

}  // namespace tuner
