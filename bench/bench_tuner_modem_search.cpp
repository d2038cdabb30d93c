// The modem search over 8 simulated ports, 2 of them silent: the ports are asked at once, so the
// whole search must take no longer than 1.5 × the answer deadline that one silent port costs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tuner/core/modems/modem_search.h"

namespace {

constexpr int kRuns = 5;
constexpr int kModems = 6;
constexpr int kSilent = 2;
constexpr double kLimitFactor = 1.5;

QByteArray MapHive(const std::vector<std::unique_ptr<test_support::ModemSim>>& ports) {
  QByteArray hive = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n";
  for (size_t i = 0; i < ports.size(); ++i)
    hive += '"' + ports[i]->DevicePath().toUtf8() + "\"=\"COM" + QByteArray::number(int(i) + 1) +
            "\"\n";
  return hive + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::unique_ptr<test_support::ModemSim>> ports;
  for (int i = 0; i < kModems + kSilent; ++i) {
    QStringList args = {QStringLiteral("--keep-running")};
    if (i % 4 == 3) args << QStringLiteral("--no-answer");  // COM4 and COM8
    ports.push_back(std::make_unique<test_support::ModemSim>(args));
    if (!ports.back()->Started()) {
      std::fprintf(stderr, "modemsim did not start\n");
      return 1;
    }
  }
  const double deadline_ms = double(platform::devices::kAnswerDeadline.count());
  const double limit_ms = kLimitFactor * deadline_ms;

  std::vector<double> times;
  bool right = true;
  for (int run = 0; run < kRuns; ++run) {
    // A fresh hive each run, so every modem is asked and installed again.
    test_support::TempHive hive(MapHive(ports));
    QElapsedTimer timer;
    timer.start();
    const tuner::SearchReport report = tuner::FindModems(tuner::PlanSearch());
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    right = right && report.installed.size() == size_t(kModems) &&
            report.skipped.size() == size_t(kSilent) && report.failure.isEmpty();
  }
  std::sort(times.begin(), times.end());
  std::printf("search of %d ports (%d silent), %d runs: min %.0f ms, median %.0f ms, max %.0f ms\n",
              kModems + kSilent, kSilent, kRuns, times.front(), times[times.size() / 2],
              times.back());
  std::printf("limit %.0f ms (%.1f x the %.0f ms answer deadline of one silent port): %s\n",
              limit_ms, kLimitFactor, deadline_ms, times.back() <= limit_ms ? "met" : "MISSED");
  std::printf("every modem installed, every silent port skipped: %s\n", right ? "yes" : "NO");
  return times.back() <= limit_ms && right ? 0 : 1;
}
