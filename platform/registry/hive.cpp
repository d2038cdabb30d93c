#include "platform/registry/hive.h"

#include <QtEndian>
#include <algorithm>

namespace platform::registry {

namespace {

bool SamePath(const QStringList& a, const QStringList& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameName);
}

// Whether `path` is `prefix` or lies below it.
bool StartsWithPath(const QStringList& path, const QStringList& prefix) {
  return path.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), path.begin(), SameName);
}

int IndexOfValue(const HiveKey& key, const QString& name) {
  for (int i = 0; i < key.values.size(); ++i)
    if (SameName(key.values[i].name, name)) return i;
  return -1;
}

}  // namespace

QStringList SplitKeyPath(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsStorableName(const QString& name) {
  return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

HiveKey* FindKey(Hive& hive, const QStringList& path) {
  return const_cast<HiveKey*>(FindKey(std::as_const(hive), path));
}

const HiveKey* FindKey(const Hive& hive, const QStringList& path) {
  for (const HiveKey& key : hive.keys)
    if (SamePath(key.path, path)) return &key;
  return nullptr;
}

bool KeyExists(const Hive& hive, const QStringList& path) {
  return path.isEmpty() || std::any_of(hive.keys.begin(), hive.keys.end(), [&](const HiveKey& k) {
           return StartsWithPath(k.path, path);
         });
}

HiveKey& EnsureKey(Hive& hive, const QStringList& path) {
  if (HiveKey* key = FindKey(hive, path)) return *key;
  HiveKey key;
  key.path = path;
  for (int i = 0; i < path.size(); ++i) {
    const QStringList prefix = path.mid(0, i + 1);
    for (const HiveKey& other : hive.keys) {
      if (StartsWithPath(other.path, prefix)) {
        key.path[i] = other.path[i];
        break;
      }
    }
  }
  key.before = QStringList{QString()};  // a blank line between key blocks, as regedit writes
  hive.keys.append(key);
  return hive.keys.last();
}

QStringList SubKeyNames(const Hive& hive, const QStringList& path) {
  QStringList names;
  for (const HiveKey& key : hive.keys) {
    if (key.path.size() <= path.size() || !StartsWithPath(key.path, path)) continue;
    const QString& name = key.path[path.size()];
    if (std::none_of(names.begin(), names.end(),
                     [&](const QString& n) { return SameName(n, name); }))
      names.append(name);
  }
  return names;
}

const HiveValue* FindValue(const HiveKey& key, const QString& name) {
  const int i = IndexOfValue(key, name);
  return i < 0 ? nullptr : &key.values[i];
}

void SetValue(HiveKey& key, HiveValue value) {
  const int i = IndexOfValue(key, value.name);
  if (i < 0) {
    key.values.append(std::move(value));
    return;
  }
  HiveValue& old = key.values[i];
  value.name = old.name;
  value.before = old.before;
  old = std::move(value);
}

bool RemoveValue(HiveKey& key, const QString& name) {
  const int i = IndexOfValue(key, name);
  if (i < 0) return false;
  key.values.removeAt(i);
  return true;
}

HiveValue MakeStringValue(const QString& name, const QString& text) {
  HiveValue value;
  value.name = name;
  const bool quotable = IsStorableName(text) && !text.contains(QChar(0));
  if (quotable) {
    value.notation = Notation::kString;
    value.text = text;
    return value;
  }
  value.notation = Notation::kHex;
  value.hex_type = 1;
  for (const QChar c : text + QChar(0)) {
    const quint16 unit = c.unicode();
    value.bytes.append(char(unit & 0xff));
    value.bytes.append(char(unit >> 8));
  }
  return value;
}

std::optional<QString> StringOf(const HiveValue& value) {
  if (value.notation == Notation::kString) return value.text;
  if (value.notation != Notation::kHex || (value.hex_type != 1 && value.hex_type != 2))
    return std::nullopt;
  QString text;
  for (qsizetype i = 0; i + 1 < value.bytes.size(); i += 2) {
    const auto unit = qFromLittleEndian<quint16>(value.bytes.constData() + i);
    if (unit == 0) break;
    text.append(QChar(unit));
  }
  return text;
}

}  // namespace platform::registry
