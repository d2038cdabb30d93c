// Loaded into a program with LD_PRELOAD by bench_startup: when every window the program shows at
// start has been exposed and painted (a first start of the tuner shows two), prints "first-window
// <ms since BENCH_T0> <resident KiB>" on stdout and ends the program at once, so that its
// shutdown is not measured. BENCH_T0 is the CLOCK_MONOTONIC time in nanoseconds at which the
// benchmark started the program.
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

qint64 NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64{now.tv_sec} * 1000000000 + now.tv_nsec;
}

long ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

void Report() {
  const qint64 start = qgetenv("BENCH_T0").toLongLong();
  std::printf("first-window %.3f %ld\n", (NowNs() - start) / 1e6, ResidentKiB());
  std::fflush(stdout);
  ::_exit(0);
}

// Every window shown so far is on screen; the windows are shown before the event loop runs, and
// their exposes come from it.
bool AllShownExposed() {
  for (const QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible() && !window->isExposed()) return false;
  return true;
}

class FirstExpose : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !reported_) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isVisible() && AllShownExposed()) {
        reported_ = true;
        QTimer::singleShot(0, &Report);  // once the expose has been handled and painted
      }
    }
    return false;
  }

 private:
  bool reported_ = false;
};

void InstallProbe() { qApp->installEventFilter(new FirstExpose); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
