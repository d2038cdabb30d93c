// Start-up of the tuner against a minimal Qt Widgets program: a window with six empty tabs that
// this benchmark builds itself (run as "bench_startup --minimal-window"). Both start alternating,
// several times; each reports the time from its start to its first window exposed and painted,
// and its resident memory then (first_window_probe). Measured offscreen and, where a display is
// given (DISPLAY; xvfb-run -a will do), under X, for two hives: one with a modem chosen (the
// tuner starts into its main window) and none at all (a first start: the main window and the
// selection dialog, the first window whichever is first). Also measured: the scan of the
// machine's serial ports on its own, which the tuner makes once per start.
// Target: dial within 1.1 x the minimal program's time and 1.2 x its memory (medians).
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/devices/serial_ports.h"
#include "tests/support/modemsim_process.h"

namespace {

constexpr int kRounds = 15;
constexpr int kScans = 200;
constexpr double kTimeTarget = 1.1;
constexpr double kMemoryTarget = 1.2;

extern "C" char** environ;

int MinimalWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QTabWidget window;
  window.setWindowTitle(QStringLiteral("minimal"));
  for (int i = 1; i <= 6; ++i)
    window.addTab(new QLabel(QStringLiteral("tab %1").arg(i)), QStringLiteral("Tab %1").arg(i));
  window.resize(456, 317);
  window.show();
  return app.exec();
}

struct Sample {
  double ms;
  long rss_kib;
};

qint64 NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Starts `argv` on the Qt platform `platform` with the probe preloaded and reads its report;
// nullopt when it gives none.
std::optional<Sample> StartOnce(const std::vector<QByteArray>& argv, const QByteArray& platform,
                                const QByteArray& hive) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  std::vector<QByteArray> env_text = {"QT_QPA_PLATFORM=" + platform,
                                      "LD_PRELOAD=" FIRST_WINDOW_PROBE, "VYRO_HKLM=" + hive};
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("LD_PRELOAD=") &&
        !entry.startsWith("VYRO_HKLM=") && !entry.startsWith("BENCH_T0="))
      env_text.push_back(entry);
  }
  std::vector<char*> env;
  for (QByteArray& e : env_text) env.push_back(e.data());
  std::vector<QByteArray> args = argv;
  std::vector<char*> arg_ptrs;
  for (QByteArray& a : args) arg_ptrs.push_back(a.data());
  arg_ptrs.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  // The start time is taken last, just before the spawn.
  QByteArray start = "BENCH_T0=" + QByteArray::number(NowNs());
  env.push_back(start.data());
  env.push_back(nullptr);
  const int spawned =
      posix_spawn(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  QByteArray report;
  char chunk[256];
  ssize_t got;
  while (spawned == 0 && (got = ::read(out[0], chunk, sizeof chunk)) > 0) report.append(chunk, got);
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (const QByteArray& line : report.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() == 3 && fields[0] == "first-window")
      return Sample{fields[1].toDouble(), fields[2].toLong()};
  }
  return std::nullopt;
}

template <class T, class Get>
double Median(const std::vector<T>& samples, Get get) {
  std::vector<double> values;
  for (const T& s : samples) values.push_back(get(s));
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

enum class HiveCase { kModemChosen, kFirstStart };

// A folder with the hive of `hive_case`. A chosen modem's hive is dated an hour back, as a user's
// hive was written at an earlier run; a first start has none.
struct HiveFolder {
  explicit HiveFolder(HiveCase hive_case) {
    const QString file = dir.filePath(QStringLiteral("hklm.reg"));
    path = QFile::encodeName(file);
    if (hive_case == HiveCase::kFirstStart) return;
    QFile hive(file);
    written = hive.open(QIODevice::WriteOnly) && hive.write(test_support::ModemHive(QString())) > 0;
    hive.close();
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    written = written && hive.open(QIODevice::ReadWrite) &&
              hive.setFileTime(earlier, QFileDevice::FileModificationTime);
  }
  QTemporaryDir dir;
  QByteArray path;
  bool written = true;
};

struct Verdict {
  double time_ratio;
  double memory_ratio;
};

std::optional<Verdict> Measure(const QByteArray& platform, HiveCase hive_case) {
  const std::vector<QByteArray> dial = {DIAL_PATH};
  const std::vector<QByteArray> minimal = {
      QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))),
      "--minimal-window"};
  std::vector<Sample> dial_samples;
  std::vector<Sample> minimal_samples;
  std::printf(
      "\n%s, %s: start-up to the first window, %d rounds, alternating\n", platform.constData(),
      hive_case == HiveCase::kModemChosen ? "a modem chosen" : "first start, no hive", kRounds);
  std::printf("%5s %12s %12s %14s %14s\n", "round", "dial ms", "minimal ms", "dial RSS KiB",
              "minimal RSS KiB");
  // The modem's hive is the same every round; a first start needs a new folder each time, as it
  // may write a hive.
  std::optional<HiveFolder> hive;
  for (int round = 1; round <= kRounds; ++round) {
    if (!hive || hive_case == HiveCase::kFirstStart) hive.emplace(hive_case);
    if (!hive->written) {
      std::printf("cannot write the demo hive %s\n", hive->path.constData());
      return std::nullopt;
    }
    const auto d = StartOnce(dial, platform, hive->path);
    const auto m = StartOnce(minimal, platform, hive->path);
    if (!d || !m) {
      std::printf("round %d: %s gave no report\n", round, !d ? "dial" : "the minimal window");
      return std::nullopt;
    }
    dial_samples.push_back(*d);
    minimal_samples.push_back(*m);
    std::printf("%5d %12.1f %12.1f %14ld %14ld\n", round, d->ms, m->ms, d->rss_kib, m->rss_kib);
  }
  const double dial_ms = Median(dial_samples, [](const Sample& s) { return s.ms; });
  const double minimal_ms = Median(minimal_samples, [](const Sample& s) { return s.ms; });
  const double dial_rss = Median(dial_samples, [](const Sample& s) { return double(s.rss_kib); });
  const double minimal_rss =
      Median(minimal_samples, [](const Sample& s) { return double(s.rss_kib); });
  std::printf("median: dial %.1f ms, %.0f KiB; minimal %.1f ms, %.0f KiB\n", dial_ms, dial_rss,
              minimal_ms, minimal_rss);
  return Verdict{dial_ms / minimal_ms, dial_rss / minimal_rss};
}

// The port scan alone, in this process: the median of many, with what it found.
void MeasureScan() {
  std::vector<double> times;
  size_t found = 0;
  for (int i = 0; i < kScans; ++i) {
    const qint64 start = NowNs();
    found = platform::devices::EnumerateSerialPorts().size();
    times.push_back((NowNs() - start) / 1e6);
  }
  std::sort(times.begin(), times.end());
  const qsizetype terminals = QDir(QStringLiteral("/sys/class/tty"))
                                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                  .size();
  std::printf(
      "\nport scan on its own: median %.3f ms, slowest %.3f ms (%d scans; %lld terminals "
      "in /sys/class/tty, %zu ports)\n",
      times[times.size() / 2], times.back(), kScans, static_cast<long long>(terminals), found);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--minimal-window") == 0) return MinimalWindow(argc, argv);

  std::vector<QByteArray> platforms = {"offscreen"};
  if (!qEnvironmentVariableIsEmpty("DISPLAY"))
    platforms.push_back("xcb");
  else
    std::printf("no DISPLAY: measured offscreen only (run it under xvfb-run -a for X as well)\n");

  struct Line {
    QByteArray platform;
    HiveCase hive_case;
    Verdict verdict;
  };
  std::vector<Line> lines;
  for (const QByteArray& platform : platforms)
    for (HiveCase hive_case : {HiveCase::kModemChosen, HiveCase::kFirstStart}) {
      const auto verdict = Measure(platform, hive_case);
      if (!verdict) return 1;
      lines.push_back({platform, hive_case, *verdict});
    }
  MeasureScan();

  std::printf("\n");
  for (const Line& line : lines)
    std::printf(
        "%-9s %-14s time %.2f x (target <= %.1f x): %s; memory %.2f x (target <= %.1f x): "
        "%s\n",
        line.platform.constData(),
        line.hive_case == HiveCase::kModemChosen ? "modem chosen" : "first start",
        line.verdict.time_ratio, kTimeTarget,
        line.verdict.time_ratio <= kTimeTarget ? "met" : "MISSED", line.verdict.memory_ratio,
        kMemoryTarget, line.verdict.memory_ratio <= kMemoryTarget ? "met" : "MISSED");
  return 0;
}
