/*
 * Reads the key from the environment or falls back to the built-in one. A malformed setting is an
 * error and does not fall back, but one holding only blanks counts as empty.
 */
#include "installer/firmware/scramble_key.h"

#include <QStringList>
#include <array>
#include <limits>

#include "platform/error.h"

namespace installer {

ScrambleKey ParseScrambleKey(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  std::array<std::uint32_t, 4> values{};
  bool ok = parts.size() == static_cast<qsizetype>(values.size());
  // A wrong number of parts leaves ok false and skips the loop, which keeps i within the four
  // values.
  for (qsizetype i = 0; ok && i < parts.size(); ++i) {
    const QString part = parts[i].trimmed();
    const bool hex = part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // "0x10" loses its prefix and is read in base 16 as 16; plain "10" is ten.
    const qulonglong v = hex ? part.mid(2).toULongLong(&ok, 16) : part.toULongLong(&ok, 10);
    ok = ok && v <= std::numeric_limits<std::uint32_t>::max();
    values[i] = static_cast<std::uint32_t>(v);
  }
  if (!ok)
    throw platform::Error(QStringLiteral("%1 must be four numbers: start,step,bound,restart.")
                              .arg(QLatin1String(kKeyVariable)));
  return {values[0], values[1], values[2], values[3]};
}

ScrambleKey KeyInForce() {
  const QString text = qEnvironmentVariable(kKeyVariable);
  return text.trimmed().isEmpty() ? kBuiltInKey : ParseScrambleKey(text);
}

}  // namespace installer
