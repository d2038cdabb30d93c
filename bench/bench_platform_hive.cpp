// Reading the hive as it grows: the time per key to parse hives of 10^3, 10^4 and 10^5 keys
// (each key with two values, as an installed modem has), and the time per value of one key that
// holds that many values. A hive is a file that a person or another program may have filled, so
// neither may grow faster than the file. The parse checks every line and indexes the keys, which
// is what a start pays; the values of a key are read when first asked for, so reading every key's
// values is timed after it, as a program that reads them all pays. Times are the processor time of
// this thread, so that other programs on a shared machine do not count; freeing the parsed hive is
// timed apart, as a program keeps what it has parsed.
// Target: the parse time per key at 10^5 within 1.5 x the time at 10^3 (medians).
#include <time.h>

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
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
  double values_us;
  double free_us;
};

// The time per item of one round: to parse `text`, which holds `items` items, to read the values
// of every key, and to free what was parsed.
PerItem TimeRound(const QByteArray& text, int items) {
  const int parses = std::max(1, kItemsPerRound / items);
  PerItem round{0, 0, 0};
  for (int i = 0; i < parses; ++i) {
    const double start = NowUs();
    auto hive = std::make_unique<platform::registry::Hive>(
        platform::registry::ParseHive(text, QStringLiteral("bench.reg")));
    const double parsed = NowUs();
    qsizetype read = 0;
    for (const platform::registry::HiveKey& key : std::as_const(hive->keys))
      read += key.values().size();
    const double all_read = NowUs();
    if (read < items) std::printf("values missing\n");
    hive.reset();
    round.parse_us += parsed - start;
    round.values_us += all_read - parsed;
    round.free_us += NowUs() - all_read;
  }
  const double per_item = double(parses) * items;
  return {round.parse_us / per_item, round.values_us / per_item, round.free_us / per_item};
}

// Prints one table and returns the ratio of the time per item at the largest size to the
// smallest, for the parse.
double Table(const char* title, QByteArray (*make)(int)) {
  constexpr int kSizes = 3;
  const int sizes[kSizes] = {1000, 10000, 100000};
  std::vector<QByteArray> texts;
  for (const int size : sizes) texts.push_back(make(size));
  std::vector<PerItem> rounds[kSizes];
  for (int i = 0; i < kSizes; ++i)
    for (int round = 0; round < kRounds; ++round)
      rounds[i].push_back(TimeRound(texts[i], sizes[i]));
  const auto median = [](std::vector<PerItem> all, double PerItem::*figure) {
    std::sort(all.begin(), all.end(),
              [figure](const PerItem& a, const PerItem& b) { return a.*figure < b.*figure; });
    return all[kRounds / 2].*figure;
  };
  std::printf("\n%s (median of %d rounds)\n%10s %10s %16s %16s %16s\n", title, kRounds, "items",
              "MiB", "parse us/item", "values us/item", "freeing us/item");
  PerItem medians[kSizes];
  for (int i = 0; i < kSizes; ++i) {
    medians[i] = {median(rounds[i], &PerItem::parse_us), median(rounds[i], &PerItem::values_us),
                  median(rounds[i], &PerItem::free_us)};
    std::printf("%10d %10.2f %16.3f %16.3f %16.3f\n", sizes[i], texts[i].size() / 1048576.0,
                medians[i].parse_us, medians[i].values_us, medians[i].free_us);
  }
  const PerItem& first = medians[0];
  const PerItem& last = medians[kSizes - 1];
  const double parse = last.parse_us / first.parse_us;
  const double read = (last.parse_us + last.values_us) / (first.parse_us + first.values_us);
  std::printf("parse time per item at 10^5 / at 10^3: %.2f (target <= %.1f)\n", parse, kTarget);
  std::printf("parse and values read, at 10^5 / at 10^3: %.2f (target <= %.1f)\n", read, kTarget);
  std::printf("all three with freeing, at 10^5 / at 10^3: %.2f\n",
              (last.parse_us + last.values_us + last.free_us) /
                  (first.parse_us + first.values_us + first.free_us));
  return parse;
}

}  // namespace

int main() {
  const double keys = Table("Keys, two values each", ManyKeys);
  Table("Values of one key", ManyValues);
  const bool met = keys <= kTarget;
  std::printf("\n%s\n", met ? "target met" : "target NOT met");
  return met ? 0 : 1;
}
