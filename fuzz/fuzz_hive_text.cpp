// The hive text reader on any bytes: it either throws platform::Error or gives a hive that reads
// back to the same data, both as printed from the entries' own text and as printed anew; and a
// key printed from the text it was read from prints as its values would.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/error.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_text.h"

using namespace platform::registry;

namespace {

const QString kFile = QStringLiteral("/fuzz/hklm.reg");

bool SameData(const HiveValue& a, const HiveValue& b) {
  if (a.name != b.name) return false;
  const auto text_a = StringOf(a);
  if (text_a) return text_a == StringOf(b);
  return a.notation == b.notation && a.dword == b.dword && a.hex_type == b.hex_type &&
         a.bytes == b.bytes;
}

bool SameData(const Hive& a, const Hive& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (qsizetype k = 0; k < a.keys.size(); ++k) {
    const HiveKey& x = a.keys[k];
    const HiveKey& y = b.keys[k];
    const QStringList x_path = a.keys.PathOf(x);
    const QStringList y_path = b.keys.PathOf(y);
    if (x_path.size() != y_path.size() || x.values().size() != y.values().size()) return false;
    for (qsizetype c = 0; c < x_path.size(); ++c)
      if (!SameName(x_path[c], y_path[c])) return false;
    for (qsizetype v = 0; v < x.values().size(); ++v)
      if (!SameData(x.values()[v], y.values()[v])) return false;
  }
  return true;
}

// The hive with every key printed from its values rather than from the text it was read from, as
// a key is once it has been changed.
Hive PrintedFromValues(Hive hive) {
  for (qsizetype k = 0; k < hive.keys.size(); ++k) hive.keys[k].values();
  return hive;
}

// The hive as a save writes it once every entry has changed: nothing printed from what was read.
Hive Rewritten(Hive hive) {
  for (qsizetype k = 0; k < hive.keys.size(); ++k) {
    HiveKey& key = hive.keys[k];
    key.SetSource({});
    for (qsizetype v = 0; v < key.values().size(); ++v) {
      HiveValue value = key.values()[v];
      value.source.clear();
      key.values().Set(std::move(value));
    }
  }
  return hive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Hive hive;
  try {
    hive = ParseHive(text, kFile);
  } catch (const platform::Error&) {
    return 0;
  }
  // What was read prints back and reads again to the same data, printing the same text again; a
  // key printed from its text prints as its values do.
  const QByteArray printed = PrintHive(hive);
  FUZZ_CHECK(PrintHive(PrintedFromValues(hive)) == printed);
  const Hive reread = ParseHive(printed, kFile);
  FUZZ_CHECK(SameData(hive, reread));
  FUZZ_CHECK(PrintHive(reread) == printed);

  // Written anew, the way a changed entry is written, it also reads back to the same data.
  const QByteArray rewritten = PrintHive(Rewritten(hive));
  FUZZ_CHECK(SameData(hive, ParseHive(rewritten, kFile)));
  return 0;
}
