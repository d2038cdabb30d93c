// The hive file in memory: keys in file order, each with its values, plus what a person wrote
// around them (comments, blank lines) and the exact text of every entry as read. An entry is
// printed back from that text until it changes, so a save leaves untouched values byte for byte
// as they were, whatever their type or layout. No I/O here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::registry {

// How an entry writes its data: "text", dword:0000001f, hex:01,02 or hex(n):01,02.
enum class Notation { kString, kDword, kHex };

struct HiveValue {
  QString name;  // empty for the default value, written "@"
  Notation notation = Notation::kString;
  QString text;          // kString
  quint32 dword = 0;     // kDword
  qint64 hex_type = -1;  // kHex: -1 for "hex:" (binary), otherwise the n of "hex(n):"
  QByteArray bytes;      // kHex
  QStringList before;    // comment and blank lines above the entry
  QStringList source;    // the entry's lines as read; empty once the value is changed
};

struct HiveKey {
  QStringList path;    // components below HKEY_LOCAL_MACHINE as first spelled; empty is the root
  QStringList before;  // comment and blank lines above the header
  QString source;      // the header line as read
  QList<HiveValue> values;
};

struct Hive {
  QList<HiveKey> keys;  // in file order, one per key: a repeated header joins the first
  QStringList trailer;  // comment and blank lines after the last entry
};

// "\SOFTWARE\\QELT\" -> {"SOFTWARE", "QELT"}: empty components are dropped.
QStringList SplitKeyPath(const QString& path);
// Key and value names compare as Windows compares them: without regard to case.
bool SameName(const QString& a, const QString& b);
// Whether a name can stand in the file at all: line breaks cannot.
bool IsStorableName(const QString& name);

// The key that a header names; nullptr when no header names it.
HiveKey* FindKey(Hive& hive, const QStringList& path);
const HiveKey* FindKey(const Hive& hive, const QStringList& path);
// A key exists when a header names it or a key below it: [A\B\C] makes A and A\B exist too.
bool KeyExists(const Hive& hive, const QStringList& path);
// The key with a header of its own, appended when missing; components that exist already keep
// the spelling they were first given.
HiveKey& EnsureKey(Hive& hive, const QStringList& path);
// Names of the keys directly below `path`, in the order they first appear.
QStringList SubKeyNames(const Hive& hive, const QStringList& path);

const HiveValue* FindValue(const HiveKey& key, const QString& name);
// Replaces the value of the same name in place (keeping that name's spelling), or appends it.
void SetValue(HiveKey& key, HiveValue value);
// Removes the value; false when there was none.
bool RemoveValue(HiveKey& key, const QString& name);

// A string value (REG_SZ). A text with a line break or NUL cannot be written between quotes, so
// it is kept as hex(1): the same type, in UTF-16LE.
HiveValue MakeStringValue(const QString& name, const QString& text);
// The text of a string value: quoted, or hex(1) / hex(2) (REG_SZ / REG_EXPAND_SZ in UTF-16LE,
// up to the first NUL). nullopt for any other type.
std::optional<QString> StringOf(const HiveValue& value);

}  // namespace platform::registry
