// The busy-signal read against the simulated modem: how close the send comes to its floor of
// 45 characters at 50 ms, and how much of the window thread's CPU it takes meanwhile. The pause
// after each character must sleep, not spin. The runs are made without and then with the
// dialogue trace, which must not slow the pace either.
#include <time.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "tests/support/modemsim_process.h"
#include "tests/support/session_observer.h"
#include "tests/support/test_env.h"
#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace {

constexpr int kRuns = 3;
// The six commands of kBusyRead hold 5 + 5 x 8 = 45 characters, carriage returns included, so the
// floor is 2250 ms. A change to the commands must change the 45 as well.
constexpr double kFloorMs = 45 * 50.0;
// Over the floor, not of the whole: 2 % allows a send of up to 2295 ms.
constexpr double kWallTargetPercent = 2.0;
constexpr double kCpuTargetPercent = 5.0;
const QList<QByteArray> kBusyRead = {"ATE1\r",    "ATS203?\r", "ATS204?\r",
                                     "ATS205?\r", "ATS206?\r", "ATS207?\r"};
// Each command's echo, its value and OK run together without line ends. The match is exact, so
// another register value in the simulator counts as a wrong parse.
const QByteArray kExpected = "ATE1OKATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK";

// Counts the calling thread only, so work done on other threads does not show in the figure.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Sample {
  double wall_ms;
  double cpu_ms;
  double answer_ms;  // from the end of the send until the parser ran
  bool parsed_right;
};

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed; a platform set by
  // the caller is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  test_support::ModemSim sim;
  if (!sim.Started()) {
    std::printf("modemsim did not start: %s\n", sim.ErrorOutput().constData());
    return 0;
  }
  // Declared before the session, so the hive is still there when the session is destroyed.
  test_support::TempHive hive(test_support::ModemHive(sim.DevicePath()));

  test_support::RecordingSessionObserver observer;
  tuner::CommandSession session(observer);
  QByteArray parsed;
  bool done = false;
  // Set once for all runs. It captures `parsed` and `done` by reference, so each run clears them
  // before it sends.
  session.SetParser(tuner::Describe(tuner::SettingGroup::kBusySignal).read,
                    [&](const QByteArray& buffer) {
                      parsed = buffer;
                      done = true;
                      session.EndRequest();
                    });

  QTemporaryDir trace_dir;
  std::printf(
      "busy-signal read, 45 characters at 50 ms: floor %.0f ms; %d runs without and %d "
      "with the dialogue trace\n",
      kFloorMs, kRuns, kRuns);
  std::printf("%4s %10s %10s %10s %8s %12s %7s\n", "run", "send ms", "over %", "cpu ms", "cpu %",
              "answer ms", "parsed");
  QList<Sample> samples;
  for (int run = 1; run <= 2 * kRuns; ++run) {
    // Runs 1 to 3 go without the trace; it starts ahead of run 4 and stays on to run 6.
    if (run == kRuns + 1) {
      session.StartTrace(trace_dir.filePath(QStringLiteral("trace.txt")));
      std::printf("with the trace in %s:\n", qPrintable(trace_dir.filePath("trace.txt")));
    }
    parsed.clear();
    done = false;
    try {
      session.BeginRequest(tuner::request::kBusySignal);  // the first one opens the port
      QElapsedTimer wall;
      // The processor clock is read just outside the wall clock at both ends, so the CPU share can
      // come out slightly high but not low.
      const double cpu_start = ThreadCpuMs();
      wall.start();
      for (const QByteArray& command : kBusyRead) session.SendCommand(command);
      const double wall_ms = wall.nsecsElapsed() / 1e6;
      const double cpu_ms = ThreadCpuMs() - cpu_start;
      QElapsedTimer answer;
      answer.start();
      // After 5 s without an answer `parsed` is still empty, so the run is recorded as parsed
      // wrong and the benchmark goes on.
      const QDeadlineTimer deadline(5000);
      while (!done && !deadline.hasExpired()) QTest::qWait(1);
      samples.append({wall_ms, cpu_ms, answer.nsecsElapsed() / 1e6, parsed == kExpected});
    } catch (const std::exception& e) {
      std::printf("run %d failed: %s\n", run, e.what());
      return 0;
    }
    const Sample& s = samples.last();
    std::printf("%4d %10.1f %10.2f %10.2f %8.2f %12.1f %7s\n", run, s.wall_ms,
                (s.wall_ms / kFloorMs - 1) * 100, s.cpu_ms, s.cpu_ms / s.wall_ms * 100, s.answer_ms,
                s.parsed_right ? "yes" : "NO");
  }

  const auto summary = [](const char* name, const QList<Sample>& runs) {
    // Starting from 0 means that runs below the floor show as 0.00 % over here, while the table
    // shows them negative.
    double worst_over = 0;
    double worst_cpu = 0;
    bool all_parsed = true;
    for (const Sample& s : runs) {
      worst_over = std::max(worst_over, (s.wall_ms / kFloorMs - 1) * 100);
      worst_cpu = std::max(worst_cpu, s.cpu_ms / s.wall_ms * 100);
      all_parsed = all_parsed && s.parsed_right;
    }
    std::printf(
        "worst %s: send %.2f%% over the floor (target <= %.0f%%): %s; cpu %.2f%% (target < "
        "%.0f%%): %s; every answer parsed: %s\n",
        name, worst_over, kWallTargetPercent, worst_over <= kWallTargetPercent ? "met" : "MISSED",
        worst_cpu, kCpuTargetPercent, worst_cpu < kCpuTargetPercent ? "met" : "MISSED",
        all_parsed ? "yes" : "NO");
  };
  // The split by position holds because a failed run leaves main before this point, so all six
  // samples are present.
  summary("without trace", samples.mid(0, kRuns));
  summary("with trace", samples.mid(kRuns));
  return 0;
}
