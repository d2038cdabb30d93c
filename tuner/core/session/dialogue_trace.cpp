#include "tuner/core/session/dialogue_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/posix/retry.h"
#include "product_config.h"
#include "tuner/core/session/caret_notation.h"

namespace tuner {

QByteArray TraceLine(std::chrono::milliseconds monotonic, TraceDirection direction, int kind,
                     const QByteArray& bytes) {
  return QByteArray::number(static_cast<qint64>(monotonic.count())) +
         (direction == TraceDirection::kSend ? " send " : " recv ") + QByteArray::number(kind) +
         ' ' + CaretNotation(bytes) + '\n';
}

DialogueTrace::DialogueTrace(const QString& path, FailureObserver on_failure)
    : path_(path), on_failure_(std::move(on_failure)) {
  if (path.isEmpty()) return;
  fd_.Reset(platform::posix::RetryOnEintr([&] {
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0600);
  }));
  if (!fd_.IsOpen()) {
    TurnOff(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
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
  qsizetype done = 0;
  while (done < line.size()) {
    const ssize_t n = platform::posix::RetryOnEintr([&] {
      return ::write(fd_.Get(), line.constData() + done, static_cast<size_t>(line.size() - done));
    });
    if (n <= 0) {
      TurnOff(QString::fromLocal8Bit(std::strerror(n == -1 ? errno : EIO)));
      return;
    }
    done += n;
  }
}

void DialogueTrace::TurnOff(const QString& why) {
  fd_.Reset();
  if (!on_failure_) return;
  on_failure_(QStringLiteral("Трассировка диалога с модемом в файл %1 невозможна: %2. "
                             "Программа продолжает работу без трассировки.")
                  .arg(path_, why));
}

}  // namespace tuner
