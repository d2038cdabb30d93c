// Another process that holds a file locked, as our layers lock their files: flock(1) with an
// exclusive lock for `seconds`, then letting go. It is killed, if still running, when this goes.
#pragma once

#include <QProcess>
#include <QString>

namespace test_support {

class FlockHolder {
 public:
  explicit FlockHolder(const QString& path, int seconds = 60) {
    process_.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), path,
                                             QStringLiteral("sleep"), QString::number(seconds)});
  }
  ~FlockHolder() {
    process_.kill();
    process_.waitForFinished();
  }
  FlockHolder(const FlockHolder&) = delete;
  FlockHolder& operator=(const FlockHolder&) = delete;

  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
};

}  // namespace test_support
