// Reading the hive as it grows: the time per key to parse hives of 10^3, 10^4 and 10^5 keys
// (each key with two values, as an installed modem has), and the time per value of one key that
// holds that many values. A hive is a file that a person or another program may have filled, so
// neither may grow faster than the file. Times are the processor time of this thread, so that
// other programs on a shared machine do not count; freeing the parsed hive is timed apart, as a
// program keeps what it has parsed.
// Target: the parse time per key at 10^5 within 1.5 x the time at 10^3 (medians).
#include <time.h>

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/registry/hive.h"
#include "platform/registry/hive_text.h"

namespace {

constexpr int kRounds = 7;
constexpr double kTarget = 1.5;
// Each round parses at least this many items in all, so that small hives are timed over many
// parses and not over one that the clock can hardly see.
constexpr int kItemsPerRound = 200000;

double NowUs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

QByteArray ManyKeys(int keys) {
  QByteArray text = "REGEDIT4\n";
  for (int i = 0; i < keys; ++i)
    text += "\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Class\\Modem\\" +
            QByteArray::number(i).rightJustified(6, '0') +
            "]\n\"Model\"=\"Zentrik KTRV2\"\n\"AttachedTo\"=\"COM" +
            QByteArray::number(i % 18 + 1) + "\"\n";
  return text;
}

QByteArray ManyValues(int values) {
  QByteArray text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n";
  for (int i = 0; i < values; ++i)
    text += "\"/dev/serial/by-id/usb-adapter-" + QByteArray::number(i) + "-if00-port0\"=\"COM" +
            QByteArray::number(i % 18 + 1) + "\"\n";
  return text;
}

struct PerItem {
  double parse_us;
  double free_us;
};

// The medians over kRounds of the time per item to parse `text`, which holds `items` items, and
// to free what was parsed.
PerItem TimePerItem(const QByteArray& text, int items) {
  const int parses = std::max(1, kItemsPerRound / items);
  std::vector<double> parse_rounds, free_rounds;
  for (int round = 0; round < kRounds; ++round) {
    double parse = 0, free = 0;
    for (int i = 0; i < parses; ++i) {
      const double start = NowUs();
      auto hive = std::make_unique<platform::registry::Hive>(
          platform::registry::ParseHive(text, QStringLiteral("bench.reg")));
      const double parsed = NowUs();
      if (hive->keys.isEmpty()) std::printf("nothing parsed\n");
      hive.reset();
      parse += parsed - start;
      free += NowUs() - parsed;
    }
    parse_rounds.push_back(parse / (double(parses) * items));
    free_rounds.push_back(free / (double(parses) * items));
  }
  std::sort(parse_rounds.begin(), parse_rounds.end());
  std::sort(free_rounds.begin(), free_rounds.end());
  return {parse_rounds[kRounds / 2], free_rounds[kRounds / 2]};
}

// Prints one table and returns the ratio of the parse time per item at the largest size to the
// smallest.
double Table(const char* title, QByteArray (*make)(int)) {
  const int sizes[] = {1000, 10000, 100000};
  std::printf("\n%s (median of %d rounds)\n%10s %10s %16s %16s\n", title, kRounds, "items", "MiB",
              "parse us/item", "freeing us/item");
  PerItem first{}, last{};
  for (const int size : sizes) {
    const QByteArray text = make(size);
    const PerItem t = TimePerItem(text, size);
    std::printf("%10d %10.2f %16.3f %16.3f\n", size, text.size() / 1048576.0, t.parse_us,
                t.free_us);
    if (size == sizes[0]) first = t;
    last = t;
  }
  const double ratio = last.parse_us / first.parse_us;
  std::printf("parse time per item at 10^5 / at 10^3: %.2f (target <= %.1f)\n", ratio, kTarget);
  std::printf("parse and freeing, at 10^5 / at 10^3: %.2f\n",
              (last.parse_us + last.free_us) / (first.parse_us + first.free_us));
  return ratio;
}

}  // namespace

int main() {
  const double keys = Table("Keys, two values each", ManyKeys);
  Table("Values of one key", ManyValues);
  const bool met = keys <= kTarget;
  std::printf("\n%s\n", met ? "target met" : "target NOT met");
  return met ? 0 : 1;
}
