// The hive file in memory: keys in file order, each with its values, plus what a person wrote
// around them (comments, blank lines) and the exact text of every entry that the printer would
// write otherwise. An entry is printed back from that text until it changes, so a save leaves
// untouched values byte for byte as they were, whatever their type or layout. No I/O here.
//
// Keys and values are found through indexes of their names, so that reading a hive and every
// lookup take time in proportion to the names involved, not to the size of the hive: a hive is a
// file that a person or another program may have filled with a hundred thousand keys.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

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
  // The entry's lines as read, joined by LF, where printing it anew would give other text; empty
  // where it would give the same, and once the value is changed.
  QString source;
};

// Key and value names compare as Windows compares them: without regard to case, code point by
// code point case-folded (QChar::toCaseFolded).
bool SameName(const QString& a, const QString& b);

// The hash of a name that SameName holds equal to it.
size_t NameHash(const QString& name) noexcept;

// A name as the indexes hold it: equal to another as SameName tells, and hashed to match. The
// hash is kept, so that names are compared only when their hashes agree.
class NameKey {
 public:
  explicit NameKey(const QString& name) : name_(name), hash_(NameHash(name)) {}
  friend bool operator==(const NameKey& a, const NameKey& b) {
    return a.hash_ == b.hash_ && SameName(a.name_, b.name_);
  }
  friend size_t qHash(const NameKey& key, size_t seed = 0) noexcept { return key.hash_ ^ seed; }

 private:
  QString name_;
  size_t hash_;
};

// A list in file order that may be read as it is, but changed only through the index that the
// class built on it keeps beside it.
template <class Item>
class IndexedList {
 public:
  qsizetype size() const { return list_.size(); }
  bool isEmpty() const { return list_.isEmpty(); }
  const Item& operator[](qsizetype i) const { return list_[i]; }
  typename QList<Item>::const_iterator begin() const { return list_.cbegin(); }
  typename QList<Item>::const_iterator end() const { return list_.cend(); }

 protected:
  QList<Item> list_;
};

// The values of one key in file order, each name once.
class HiveValues : public IndexedList<HiveValue> {
 public:
  const HiveValue* Find(const QString& name) const;
  // Replaces the value of the same name in place (keeping that name's spelling and the lines
  // above it), or appends it.
  void Set(HiveValue value);
  // Removes the value; false when there was none.
  bool Remove(const QString& name);
  // As an entry read from the file: a later entry of a name that was read before wins, as on
  // import, and takes the earlier one's place, under the lines that were above either.
  void Import(HiveValue value);

 private:
  // A key holds a handful of values as a rule; so few are found by looking at each, and only a
  // key that holds more builds an index.
  static constexpr qsizetype kLookedThrough = 8;

  qsizetype IndexOf(const QString& name) const;
  // The value of `value`'s name; nullptr when there was none and `value` has been appended.
  HiveValue* FindOrAppend(HiveValue& value);

  QHash<NameKey, qsizetype> index_;  // name -> position in list_, once list_ outgrows the above
};

struct HiveKey {
  QStringList path;    // components below HKEY_LOCAL_MACHINE as first spelled; empty is the root
  QStringList before;  // comment and blank lines above the header
  QString source;      // the header line as read where printing it anew would give other text
  HiveValues values;
};

// The keys with a header of their own, in file order, each path once; and the keys that exist
// only as the way to one below them ([A\B\C] makes A and A\B exist too).
class HiveKeys : public IndexedList<HiveKey> {
 public:
  using IndexedList::operator[];
  // A key's header and values may be changed through this; its path may not.
  HiveKey& operator[](qsizetype i) { return list_[i]; }

  // The position of the key that a header names; -1 when no header names it.
  qsizetype IndexOf(const QStringList& path) const;
  // The key that a header names; nullptr when no header names it. The pointer holds until the
  // next key is added.
  const HiveKey* Find(const QStringList& path) const;
  HiveKey* Find(const QStringList& path);
  // A key exists when a header names it or a key below it.
  bool Exists(const QStringList& path) const;
  // Names of the keys directly below `path`, in the order they first appear.
  QStringList SubKeyNames(const QStringList& path) const;
  // The key with a header of its own, appended when missing; components that exist already keep
  // the spelling they were first given.
  HiveKey& Ensure(const QStringList& path);
  // Appends `key`, spelled as it is, where no header names its path yet.
  HiveKey& Append(HiveKey key);
  // As the reader meets a header for `path`: the position of the key it names, and whether that
  // key is new, appended without header line or comments, spelled as `path` is.
  std::pair<qsizetype, bool> AddHeader(QStringList path);

 private:
  // A path that exists: its last component as first spelled, the names below it in order, and
  // the position of its own header in list_ (-1 for none).
  struct Node {
    QString spelling;
    QList<qsizetype> children;  // positions in nodes_
    qsizetype header = -1;
  };
  // A node's place: the node above it and its name there.
  struct Place {
    qsizetype parent;
    NameKey name;
    friend bool operator==(const Place& a, const Place& b) {
      return a.parent == b.parent && a.name == b.name;
    }
    friend size_t qHash(const Place& place, size_t seed = 0) noexcept {
      return qHash(place.name, seed ^ size_t(place.parent));
    }
  };

  // The node of `path`; -1 when the path does not exist.
  qsizetype NodeOf(const QStringList& path) const;
  // The node of `path`, made (as it is spelled there) where it is missing, and the nodes above
  // it. The text of a component that is spelled as its node is shared with the node.
  qsizetype Reach(QStringList& path);

  QList<Node> nodes_{Node()};       // nodes_[0] is the root
  QHash<Place, qsizetype> places_;  // -> position in nodes_
  // The path Reach() went last, and its nodes.
  QStringList reached_path_;
  QList<qsizetype> reached_nodes_;
};

struct Hive {
  HiveKeys keys;        // in file order, one per key: a repeated header joins the first
  QStringList trailer;  // comment and blank lines after the last entry
};

// "\SOFTWARE\\QELT\" -> {"SOFTWARE", "QELT"}: empty components are dropped.
QStringList SplitKeyPath(const QString& path);
// Whether a name can stand in the file at all: line breaks cannot.
bool IsStorableName(const QString& name);

// A string value (REG_SZ). A text with a line break or NUL cannot be written between quotes, so
// it is kept as hex(1): the same type, in UTF-16LE.
HiveValue MakeStringValue(const QString& name, const QString& text);
// The text of a string value: quoted, or hex(1) / hex(2) (REG_SZ / REG_EXPAND_SZ in UTF-16LE,
// up to the first NUL). nullopt for any other type.
std::optional<QString> StringOf(const HiveValue& value);

}  // namespace platform::registry
