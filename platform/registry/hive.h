// The hive file in memory: keys in file order, each with its values, plus what a person wrote
// around them (comments, blank lines) and the exact text of every entry that the printer would
// write otherwise. An entry is printed back from that text until it changes, so a save leaves
// untouched values byte for byte as they were, whatever their type or layout. No I/O here.
//
// Keys and values are found through indexes of their names, so that reading a hive and every
// lookup take time in proportion to the names involved, not to the size of the hive: a hive is a
// file that a person or another program may have filled with a hundred thousand keys.
//
// A program reads a handful of keys of a hive, so the reader indexes every key's header but reads
// a key's values only when they are first asked for, from the file's text, which the keys keep.
// A key that is never changed is printed back as that text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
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
bool SameName(QStringView a, QStringView b);

// The hash of a name that SameName holds equal to it.
size_t NameHash(QStringView name) noexcept;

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
  // Indexes every value's name anew.
  void Reindex();
  // The value of `value`'s name; nullptr when there was none and `value` has been appended.
  HiveValue* FindOrAppend(HiveValue& value);

  QHash<NameKey, qsizetype> index_;  // name -> position in list_, once list_ outgrows the above
};

// The text of a hive file, kept by the keys read from it while their values may still be read.
struct HiveText {
  QByteArray bytes;
  QString file_name;  // for the message of a line that does not fit the syntax
};

// Where a key stands in the text it was read from.
struct KeyText {
  qsizetype begin = 0;  // the first byte of its header line
  qsizetype end = 0;    // after the last character of its last entry, before that line's end
  int line = 0;         // the number of its header line
  // Whether the bytes from begin to end are what printing the key anew would give: no CR before
  // a line end, no byte order mark at a line's start, no value name twice.
  bool prints_as_read = false;
};

class HiveKey {
 public:
  QStringList before;  // comment and blank lines above the header

  // The header line as read where printing it anew would give other text; empty otherwise.
  const QString& source() const { return source_; }
  // Sets it; a key whose text has been kept (ReadLater) is printed anew from then on.
  void SetSource(QString source);

  // The values, read from the file's text when first asked for; any thread may ask.
  const HiveValues& values() const;
  // The values, to change them: the key is printed anew from then on, not from its text.
  HiveValues& values();

  // The header line and the entries, up to the last one's line end, as read from the file, where
  // they print back as they were read and nothing has been changed since; nullopt otherwise.
  std::optional<QByteArrayView> TextAsRead() const;
  // For the reader: the values stand in `text` at `where`, to be read when first asked for.
  void ReadLater(std::shared_ptr<const HiveText> text, const KeyText& where);

 private:
  friend class HiveKeys;

  // Whether the values are still to be read: looked at by any thread without a lock, and set
  // under one. Copied as its value, so that keys can be copied.
  class Unread {
   public:
    Unread() = default;
    Unread(const Unread& other) : unread_(other.Get()) {}
    Unread& operator=(const Unread& other) {
      Set(other.Get());
      return *this;
    }
    bool Get() const { return unread_.load(std::memory_order_acquire); }
    void Set(bool unread) { unread_.store(unread, std::memory_order_release); }

   private:
    std::atomic<bool> unread_{false};
  };

  qint32 node_ = 0;  // the key's path in its HiveKeys
  QString source_;
  mutable HiveValues values_;
  mutable Unread unread_;
  std::shared_ptr<const HiveText> text_;  // null for a key not read from a text, or changed
  KeyText where_;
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
  // The path of a key of this list, each component spelled as it was first given.
  QStringList PathOf(const HiveKey& key) const;
  // The key with a header of its own, appended when missing; components that exist already keep
  // the spelling they were first given.
  HiveKey& Ensure(const QStringList& path);

  // As the reader meets a header naming `path`: the position of the key it names, whether that
  // key is new (appended without header line or comments), and whether every component of the
  // header is spelled as it was first given.
  struct Header {
    qsizetype key;
    bool added;
    bool spelled_as_first;
  };
  Header AddHeader(std::span<const QStringView> path);
  // Makes room for `keys` more keys, each a path one component longer than a path that exists.
  void Reserve(qsizetype keys);

 private:
  // A path that exists: its last component as first spelled (in names_), the node above it and
  // the hash of the place below it, the first and last node below it and the next beside it (in
  // the order they first appear), and the position of its own header in list_ (-1 for none).
  // Nodes are numbered by their position in nodes_, the root 0; a hive of more than 2^31 of them
  // could not be held in memory anyway.
  struct Node {
    qsizetype name_at = 0;
    qint32 name_size = 0;
    qint32 parent = -1;
    quint32 place_hash = 0;
    qint32 first_child = -1;
    qint32 last_child = -1;
    qint32 next_sibling = -1;
    qint32 header = -1;
  };

  // The name of a node, as first spelled.
  QStringView NameOf(qint32 node) const {
    return QStringView(names_).sliced(nodes_[node].name_at, nodes_[node].name_size);
  }
  // The hash of a place: the node above and a name there, as SameName compares names.
  static quint32 PlaceHash(qint32 parent, QStringView name);
  // The node named `name` below `parent`; -1 when there is none.
  qint32 FindNode(qint32 parent, QStringView name, quint32 hash) const;
  // A new node named `name` below `parent`.
  qint32 AddNode(qint32 parent, QStringView name, quint32 hash);
  // Enters a node in places_ at the first free slot from its hash.
  void Place(qint32 node);
  // Makes places_ anew with room for `nodes` nodes.
  void MakePlaces(qsizetype nodes);
  // The node of `path`; -1 when the path does not exist.
  qint32 NodeOf(const QStringList& path) const;
  // The node of `path`, made where it is missing, as it is spelled there, and the nodes above
  // it; `spelled_as_first` tells whether every component is spelled as its node.
  qint32 Reach(std::span<const QStringView> path, bool& spelled_as_first);
  // Appends a key without header line or comments for `node`, which has none.
  qsizetype AppendKey(qint32 node);

  QList<Node> nodes_{Node()};
  // The names of all nodes, one after another: one block of text rather than a string for each.
  QString names_;
  // The nodes found by their places, as an open-addressing table: each slot holds a node or -1,
  // and no more than half of the slots are taken.
  QList<qint32> places_;
  QList<qint32> reached_nodes_;  // the nodes of the path Reach() went last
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
