/*
 * Appends timestamped chunks of the modem dialogue to a file until a size limit or an error ends
 * it. Record formats a chunk, Write holds it against the limit, and Append does the writing and
 * counts the bytes. The open descriptor is the one sign that the trace is on: TurnOff closes it
 * and tells the owner, and nothing opens it again, so the owner hears one message at most.
 */
#include "tuner/core/session/dialogue_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <cstring>

#include "platform/posix/regular_file.h"
#include "platform/posix/retry.h"
#include "product_config.h"
#include "tuner/core/session/caret_notation.h"

namespace tuner {

namespace {

// "64 МиБ", or the bytes where the size is no whole number of MiB.
QString SizeText(qint64 bytes) {
  constexpr qint64 kMiB = 1024 * 1024;
  return bytes % kMiB == 0 ? QStringLiteral("%1 МиБ").arg(bytes / kMiB)
                           : QStringLiteral("%1 байт").arg(bytes);
}

}  // namespace

QByteArray TraceLine(std::chrono::milliseconds monotonic, TraceDirection direction, int kind,
                     const QByteArray& bytes) {
  return QByteArray::number(static_cast<qint64>(monotonic.count())) +
         (direction == TraceDirection::kSend ? " send " : " recv ") + QByteArray::number(kind) +
         ' ' + CaretNotation(bytes) + '\n';
}

// A file that cannot be opened or is already full calls on_failure from inside this constructor,
// so the observer must not rely on a finished object.
DialogueTrace::DialogueTrace(const QString& path, FailureObserver on_failure, qint64 max_bytes)
    : path_(path),
      on_failure_(std::move(on_failure)),
      max_bytes_(max_bytes),
      stopped_line_("# trace stopped at its limit of " + QByteArray::number(max_bytes) +
                    " bytes\n") {
  if (path.isEmpty()) return;
  platform::posix::OpenedFile file =
      platform::posix::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, 0600);
  if (file.error != 0) {
    Fail(file.error == platform::posix::kNotRegularFile
             ? QStringLiteral("это не обычный файл")
             : QString::fromLocal8Bit(std::strerror(file.error)));
    return;
  }
  fd_ = std::move(file.fd);
  size_ = file.size;
  Write("# dial " + QByteArray(product::kVersion) + ", trace opened " +
        QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() +
        "; times are monotonic milliseconds\n");
}

void DialogueTrace::Record(TraceDirection direction, int kind, const QByteArray& bytes,
                           Clock::time_point when) {
  if (!fd_.IsOpen() || bytes.isEmpty()) return;
  Write(TraceLine(std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()),
                  direction, kind, bytes));
}

void DialogueTrace::Write(const QByteArray& line) {
  // Every line leaves room for the one that says why the trace ends; the line that does not fit
  // is cut there, so that the file ends at its limit.
  const qint64 room = max_bytes_ - stopped_line_.size() - size_;
  if (line.size() <= room) {
    Append(line);
    return;
  }
  // With max_bytes_ 100 the stop line takes 42 bytes, which leaves an empty file a room of 58: a
  // longer line is cut to 57 bytes plus a line feed, and the stop line then ends at exactly 100. A
  // room of 1 would hold just a bare line feed, so nothing is written for it.
  if (room > 1) Append(line.left(room - 1) + '\n');
  // The descriptor is tested again because a failed Append has already closed it and reported. A
  // negative room means the file was too full when it was opened, so it gets no further stop line.
  if (fd_.IsOpen() && room >= 0) Append(stopped_line_);
  if (fd_.IsOpen())
    TurnOff(QStringLiteral("Трассировка диалога с модемом в файл %1 остановлена: файл достиг "
                           "предела в %2. Программа продолжает работу без трассировки.")
                .arg(path_, SizeText(max_bytes_)));
}

void DialogueTrace::Append(const QByteArray& line) {
  qsizetype done = 0;
  while (done < line.size()) {
    const ssize_t n = platform::posix::RetryOnEintr([&] {
      return ::write(fd_.Get(), line.constData() + done, static_cast<size_t>(line.size() - done));
    });
    // A short write is continued from `done`. A return of 0 sets no errno, so it is reported as
    // EIO instead of being retried for ever.
    if (n <= 0) {
      Fail(QString::fromLocal8Bit(std::strerror(n == -1 ? errno : EIO)));
      return;
    }
    done += n;
    size_ += n;
  }
}

void DialogueTrace::Fail(const QString& why) {
  TurnOff(QStringLiteral("Трассировка диалога с модемом в файл %1 невозможна: %2. "
                         "Программа продолжает работу без трассировки.")
              .arg(path_, why));
}

void DialogueTrace::TurnOff(const QString& message) {
  fd_.Reset();
  if (on_failure_) on_failure_(message);
}

}  // namespace tuner
