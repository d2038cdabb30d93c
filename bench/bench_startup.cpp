// Start-up of the tuner against a minimal Qt Widgets program: a window with six empty tabs that
// this benchmark builds itself (run as "bench_startup --minimal-window"). Both start alternating,
// several times after one round that is not counted; each reports the time from its start until
// every window it shows at start has been exposed and painted, and its resident memory then
// (first_window_probe). Measured offscreen and, where a display is given (DISPLAY; xvfb-run -a
// will do), under X, for two hives: one with a modem chosen (the tuner starts into its main
// window) and none at all (a first start: the main window and the selection dialog). Under X
// also with a screen reader's bus running: a session bus of its own (dbus-run-session), the
// accessibility bus (at-spi-bus-launcher) and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that both
// programs register their widgets with it. Also measured: the scan of the machine's serial ports
// on its own, which the tuner makes once per start.
// Last, on each platform, the tuner with a modem chosen in a hive that holds 10^4 keys of other
// modems against the same start in a hive of its own ten, as the hive is a file that other
// programs and people may have filled.
// Target: dial within 1.1 x the minimal program's time (1.3 x with the accessibility bus) and
// 1.2 x its memory, and within 1.25 x its time with the small hive when the hive is large
// (medians).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/devices/serial_ports.h"
#include "tests/support/modemsim_process.h"

namespace {

constexpr int kRounds = 31;  // the machine may be shared: medians of many
constexpr int kScans = 200;
constexpr double kTimeTarget = 1.1;
constexpr double kAccessibilityTimeTarget = 1.3;
constexpr double kMemoryTarget = 1.2;
constexpr int kManyKeys = 10000;
constexpr double kLargeHiveTimeTarget = 1.25;
constexpr char kBusLauncher[] = "/usr/libexec/at-spi-bus-launcher";
constexpr char kAccessibilityBusMode[] = "--accessibility-bus";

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

// Starts `argv` with the environment `env_text` and `stdout` to `out` (or inherited, at -1);
// the process id, or -1.
pid_t Spawn(const std::vector<QByteArray>& argv, std::vector<QByteArray> env_text, int out) {
  std::vector<char*> env;
  for (QByteArray& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<QByteArray> args = argv;
  std::vector<char*> arg_ptrs;
  for (QByteArray& a : args) arg_ptrs.push_back(a.data());
  arg_ptrs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  pid_t pid = -1;
  const int spawned =
      posix_spawnp(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// This process's environment less the variables named by their "NAME=" prefixes.
std::vector<QByteArray> EnvironmentWithout(const std::vector<QByteArray>& prefixes) {
  std::vector<QByteArray> env;
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    if (std::none_of(prefixes.begin(), prefixes.end(),
                     [&entry](const QByteArray& prefix) { return entry.startsWith(prefix); }))
      env.push_back(entry);
  }
  return env;
}

// Runs `argv` to its end and gives what it printed on stdout; nullopt when it cannot start.
// `BENCH_T0`, the time of the start, is added to `env` as late as possible.
std::optional<QByteArray> RunReading(const std::vector<QByteArray>& argv,
                                     std::vector<QByteArray> env) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  env.push_back("BENCH_T0=" + QByteArray::number(NowNs()));
  const pid_t pid = Spawn(argv, std::move(env), out[1]);
  ::close(out[1]);
  QByteArray report;
  char chunk[256];
  ssize_t got;
  while (pid > 0 && (got = ::read(out[0], chunk, sizeof chunk)) > 0) report.append(chunk, got);
  ::close(out[0]);
  if (pid <= 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return report;
}

// Starts `argv` on the Qt platform `platform` with the probe preloaded and reads its report;
// nullopt when it gives none.
std::optional<Sample> StartOnce(const std::vector<QByteArray>& argv, const QByteArray& platform,
                                const QByteArray& hive) {
  std::vector<QByteArray> env =
      EnvironmentWithout({"QT_QPA_PLATFORM=", "LD_PRELOAD=", "VYRO_HKLM=", "BENCH_T0="});
  env.push_back("QT_QPA_PLATFORM=" + platform);
  env.push_back("LD_PRELOAD=" FIRST_WINDOW_PROBE);
  env.push_back("VYRO_HKLM=" + hive);
  const std::optional<QByteArray> report = RunReading(argv, std::move(env));
  if (!report) return std::nullopt;
  for (const QByteArray& line : report->split('\n')) {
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

// A folder with the hive of `hive_case`, and for a chosen modem `extra_keys` more keys of
// installed modems besides its own (about ten). A chosen modem's hive is dated an hour back, as a
// user's hive was written at an earlier run; a first start has none.
struct HiveFolder {
  HiveFolder(HiveCase hive_case, int extra_keys) {
    const QString file = dir.filePath(QStringLiteral("hklm.reg"));
    path = QFile::encodeName(file);
    if (hive_case == HiveCase::kFirstStart) return;
    QByteArray text = test_support::ModemHive(QString());
    for (int i = 0; i < extra_keys; ++i)
      text += "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\Modem\\" +
              QByteArray::number(i).rightJustified(6, '0') +
              "]\n\"Model\"=\"External 56k modem\"\n\"AttachedTo\"=\"COM" +
              QByteArray::number(i % 18 + 1) + "\"\n\n";
    QFile hive(file);
    written = hive.open(QIODevice::WriteOnly) && hive.write(text) == text.size();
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

// One side of a comparison: a program and the hive it starts with.
struct Contender {
  const char* name;
  std::vector<QByteArray> argv;
  HiveCase hive_case;
  int extra_keys;
};

std::vector<QByteArray> Dial() { return {DIAL_PATH}; }

// This benchmark's own program, which also is the minimal program.
QByteArray ThisProgram() {
  return QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
}

std::vector<QByteArray> MinimalProgram() { return {ThisProgram(), "--minimal-window"}; }

// Starts `measured` and `reference` alternating on `platform` and gives the ratios of their
// medians.
std::optional<Verdict> Compare(const QByteArray& platform, const char* what,
                               const Contender& measured, const Contender& reference) {
  std::vector<Sample> measured_samples;
  std::vector<Sample> reference_samples;
  std::printf(
      "\n%s, %s: start-up until its windows are painted, %d rounds after one not counted, "
      "alternating\n",
      platform.constData(), what, kRounds);
  std::printf("%5s %14s %14s %16s %16s\n", "round", measured.name, reference.name, "RSS KiB",
              "RSS KiB");
  // A hive with a modem is the same every round; a first start needs a new folder each time, as
  // it may write a hive.
  std::optional<HiveFolder> measured_hive;
  std::optional<HiveFolder> reference_hive;
  for (int round = 0; round <= kRounds; ++round) {
    if (!measured_hive || measured.hive_case == HiveCase::kFirstStart)
      measured_hive.emplace(measured.hive_case, measured.extra_keys);
    if (!reference_hive || reference.hive_case == HiveCase::kFirstStart)
      reference_hive.emplace(reference.hive_case, reference.extra_keys);
    if (!measured_hive->written || !reference_hive->written) {
      std::printf("cannot write the demo hives in %s\n",
                  QFile::encodeName(QDir::tempPath()).constData());
      return std::nullopt;
    }
    const auto m = StartOnce(measured.argv, platform, measured_hive->path);
    const auto r = StartOnce(reference.argv, platform, reference_hive->path);
    if (!m || !r) {
      std::printf("round %d: %s gave no report\n", round, !m ? measured.name : reference.name);
      return std::nullopt;
    }
    // Round 0 warms the caches and starts what the first program asks for (the accessibility
    // registry): it is shown, not counted.
    if (round > 0) {
      measured_samples.push_back(*m);
      reference_samples.push_back(*r);
    }
    std::printf("%5d %14.1f %14.1f %16ld %16ld%s\n", round, m->ms, r->ms, m->rss_kib, r->rss_kib,
                round == 0 ? "  (not counted)" : "");
  }
  const auto ms = [](const Sample& s) { return s.ms; };
  const auto rss = [](const Sample& s) { return double(s.rss_kib); };
  const double measured_rss = Median(measured_samples, rss);
  const double reference_rss = Median(reference_samples, rss);
  std::printf("median: %s %.1f ms, %.0f KiB; %s %.1f ms, %.0f KiB\n", measured.name,
              Median(measured_samples, ms), measured_rss, reference.name,
              Median(reference_samples, ms), reference_rss);
  // The time as the median of each round's ratio: the two start side by side, so that a machine
  // that grows slower or faster over the run (other programs, its clock) moves both alike.
  std::vector<double> round_ratios;
  for (size_t i = 0; i < measured_samples.size(); ++i)
    round_ratios.push_back(measured_samples[i].ms / reference_samples[i].ms);
  const double time_ratio = Median(round_ratios, [](double ratio) { return ratio; });
  std::printf("median of the rounds' time ratios: %.2f\n", time_ratio);
  return Verdict{time_ratio, measured_rss / reference_rss};
}

// The tuner against the minimal program, both with the hive of `hive_case`.
std::optional<Verdict> Measure(const QByteArray& platform, HiveCase hive_case) {
  return Compare(platform,
                 hive_case == HiveCase::kModemChosen ? "a modem chosen" : "first start, no hive",
                 {"dial ms", Dial(), hive_case, 0}, {"minimal ms", MinimalProgram(), hive_case, 0});
}

// The tuner with a modem chosen in a hive of kManyKeys more keys, against the same start in a
// hive of its own few.
std::optional<Verdict> MeasureLargeHive(const QByteArray& platform) {
  return Compare(platform, "a modem chosen, hives of about 10 and 10^4 keys",
                 {"10^4 keys ms", Dial(), HiveCase::kModemChosen, kManyKeys},
                 {"10 keys ms", Dial(), HiveCase::kModemChosen, 0});
}

struct Line {
  QByteArray platform;
  HiveCase hive_case;
  bool accessibility_bus;
  Verdict verdict;
};

// One line of the summary, or the line by which the run under the accessibility bus hands a
// verdict to the benchmark that started it.
QByteArray VerdictText(const Line& line) {
  return line.platform + ' ' + QByteArray::number(int(line.hive_case)) + ' ' +
         QByteArray::number(line.verdict.time_ratio, 'g', 6) + ' ' +
         QByteArray::number(line.verdict.memory_ratio, 'g', 6);
}

std::optional<Line> ParseVerdict(const QByteArray& text) {
  const QList<QByteArray> fields = text.split(' ');
  if (fields.size() != 4) return std::nullopt;
  return Line{fields[0], HiveCase(fields[1].toInt()), true,
              Verdict{fields[2].toDouble(), fields[3].toDouble()}};
}

constexpr char kVerdictPrefix[] = "verdict ";

// Run inside dbus-run-session, whose session bus is this run's own: starts the accessibility
// bus, waits until it is there, and measures under X with accessibility on, printing a verdict
// line per case for the benchmark that started it.
int AccessibilityBusRows(int argc, char** argv) {
  const pid_t launcher = Spawn({kBusLauncher, "--launch-immediately"}, EnvironmentWithout({}), -1);
  if (launcher <= 0) {
    std::printf("cannot start %s\n", kBusLauncher);
    return 1;
  }
  bool ready = false;
  {
    QCoreApplication app(argc, argv);
    for (int wait = 0; wait < 500 && !ready; ++wait) {
      ready = QDBusConnection::sessionBus().interface()->isServiceRegistered(
          QStringLiteral("org.a11y.Bus"));
      if (!ready) QThread::msleep(10);
    }
  }
  int result = 0;
  if (!ready) {
    std::printf("the accessibility bus did not come up within 5 s\n");
    result = 1;
  } else {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    for (HiveCase hive_case : {HiveCase::kModemChosen, HiveCase::kFirstStart}) {
      const auto verdict = Measure("xcb", hive_case);
      if (!verdict) {
        result = 1;
        break;
      }
      std::printf("%s%s\n", kVerdictPrefix,
                  VerdictText({"xcb", hive_case, true, *verdict}).constData());
    }
  }
  ::kill(launcher, SIGTERM);
  ::waitpid(launcher, nullptr, 0);
  return result;
}

// The rows under a screen reader's bus, measured by this benchmark run once more inside
// dbus-run-session; nothing where that or the bus launcher is missing.
std::optional<std::vector<Line>> RowsUnderAccessibilityBus() {
  const QString run_session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
  if (run_session.isEmpty() || !QFile::exists(QString::fromLatin1(kBusLauncher))) {
    std::printf(
        "\nno rows with a screen reader's bus: they need dbus-run-session (Debian dbus) and %s "
        "(at-spi2-core)\n",
        kBusLauncher);
    return std::vector<Line>{};
  }
  std::printf(
      "\nunder a screen reader's bus (dbus-run-session, at-spi-bus-launcher, "
      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1):\n");
  std::fflush(stdout);
  const std::optional<QByteArray> output =
      RunReading({QFile::encodeName(run_session), "--", ThisProgram(), kAccessibilityBusMode},
                 EnvironmentWithout({"BENCH_T0="}));
  if (!output) return std::nullopt;
  std::vector<Line> lines;
  for (const QByteArray& text : output->split('\n')) {
    if (!text.startsWith(kVerdictPrefix)) {
      if (!text.isEmpty()) std::printf("%s\n", text.constData());
      continue;
    }
    const std::optional<Line> line = ParseVerdict(text.mid(int(std::strlen(kVerdictPrefix))));
    if (!line) return std::nullopt;
    lines.push_back(*line);
  }
  if (lines.size() != 2) return std::nullopt;
  return lines;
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
  if (argc > 1 && std::strcmp(argv[1], kAccessibilityBusMode) == 0)
    return AccessibilityBusRows(argc, argv);

  std::printf("build type: %s (dial and this benchmark)\n", BENCH_BUILD_TYPE);
  std::vector<QByteArray> platforms = {"offscreen"};
  if (!qEnvironmentVariableIsEmpty("DISPLAY"))
    platforms.push_back("xcb");
  else
    std::printf("no DISPLAY: measured offscreen only (run it under xvfb-run -a for X as well)\n");

  std::vector<Line> lines;
  for (const QByteArray& platform : platforms)
    for (HiveCase hive_case : {HiveCase::kModemChosen, HiveCase::kFirstStart}) {
      const auto verdict = Measure(platform, hive_case);
      if (!verdict) return 1;
      lines.push_back({platform, hive_case, false, *verdict});
    }
  if (platforms.size() > 1) {
    const auto accessible = RowsUnderAccessibilityBus();
    if (!accessible) {
      std::printf("the run under the accessibility bus gave no verdict\n");
      return 1;
    }
    lines.insert(lines.end(), accessible->begin(), accessible->end());
  }
  std::vector<std::pair<QByteArray, Verdict>> large_hive;
  for (const QByteArray& platform : platforms) {
    const auto verdict = MeasureLargeHive(platform);
    if (!verdict) return 1;
    large_hive.emplace_back(platform, *verdict);
  }
  MeasureScan();

  std::printf("\nbuild type %s\n", BENCH_BUILD_TYPE);
  for (const Line& line : lines) {
    const double time_target = line.accessibility_bus ? kAccessibilityTimeTarget : kTimeTarget;
    std::printf(
        "%-9s %-14s %-17s time %.2f x (target <= %.1f x): %s; memory %.2f x (target <= %.1f "
        "x): %s\n",
        line.platform.constData(),
        line.hive_case == HiveCase::kModemChosen ? "modem chosen" : "first start",
        line.accessibility_bus ? "accessibility bus" : "", line.verdict.time_ratio, time_target,
        line.verdict.time_ratio <= time_target ? "met" : "MISSED", line.verdict.memory_ratio,
        kMemoryTarget, line.verdict.memory_ratio <= kMemoryTarget ? "met" : "MISSED");
  }
  for (const auto& [platform, verdict] : large_hive)
    std::printf("%-9s 10^4 keys against 10: time %.2f x (target <= %.2f x): %s; memory %.2f x\n",
                platform.constData(), verdict.time_ratio, kLargeHiveTimeTarget,
                verdict.time_ratio <= kLargeHiveTimeTarget ? "met" : "MISSED",
                verdict.memory_ratio);
  return 0;
}
