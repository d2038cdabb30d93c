/*
 * Keeps a hive in memory and finds its keys and values by name without regard to case. Paths form
 * a tree of numbered nodes, found through a hash table of places, a place being a parent node plus
 * a name; a node points into the key list only when the key has an entry of its own there. Adding
 * keys goes through Reach, which makes missing nodes, while lookups go through NodeOf, which makes
 * none. Values handed over by ReadLater stay as text until values() first asks for them, and
 * asking in order to change them lets the text go.
 */
#include "platform/registry/hive.h"

#include <QVarLengthArray>
#include <QtEndian>
#include <mutex>

#include "platform/registry/hive_text.h"

namespace platform::registry {

namespace {

// The code points of a name, each case-folded, one at a time.
class FoldedCodePoints {
 public:
  explicit FoldedCodePoints(QStringView name) : name_(name) {}
  bool AtEnd() const { return at_ == name_.size(); }
  // Joins a surrogate pair into one code point, so that letters outside the basic plane fold too;
  // a surrogate without its partner is passed on alone. Reads without a bounds check, so AtEnd()
  // must be false before the call.
  char32_t Next() {
    char32_t c = name_[at_++].unicode();
    // Names are ASCII as a rule, and ASCII folds to its lower case.
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    if (QChar::isHighSurrogate(c) && at_ < name_.size() && name_[at_].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), name_[at_++].unicode());
    return QChar::toCaseFolded(c);
  }

 private:
  QStringView name_;
  qsizetype at_ = 0;
};

// Held while a key's values are read from its text, so that two threads never both read them.
std::mutex& ReadingValues() {
  static std::mutex reading;
  return reading;
}

}  // namespace

bool SameName(QStringView a, QStringView b) {
  if (a == b) return true;
  FoldedCodePoints x(a), y(b);
  while (!x.AtEnd() && !y.AtEnd())
    if (x.Next() != y.Next()) return false;
  // Both must end together: "Run" is a different name from "RunOnce".
  return x.AtEnd() && y.AtEnd();
}

size_t NameHash(QStringView name) noexcept {
  size_t hash = 0;
  // Hashes the same folded code points that SameName compares, so "Run" and "RUN" get one hash.
  // Folding differently here would make the indexes miss equal names.
  for (FoldedCodePoints c(name); !c.AtEnd();) hash = hash * 1000003u ^ c.Next();
  // Mixed, so that names alike but for their last letters spread over the low bits too.
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 32);
}

qsizetype HiveValues::IndexOf(const QString& name) const {
  // An empty index means that the list has not outgrown kLookedThrough, or that it was emptied
  // since. An index that is not empty covers every value, so a miss in it is final.
  if (index_.isEmpty()) {
    for (qsizetype i = 0; i < list_.size(); ++i)
      if (SameName(list_[i].name, name)) return i;
    return -1;
  }
  return index_.value(NameKey{name}, -1);
}

const HiveValue* HiveValues::Find(const QString& name) const {
  const qsizetype at = IndexOf(name);
  return at < 0 ? nullptr : &list_[at];
}

HiveValue* HiveValues::FindOrAppend(HiveValue& value) {
  // The value is moved from only when it is appended. When a pointer comes back it is untouched,
  // and Set and Import go on to use it. The ninth value is the first to build the index, over all
  // nine.
  if (const qsizetype at = IndexOf(value.name); at >= 0) return &list_[at];
  list_.append(std::move(value));
  if (!index_.isEmpty()) {
    index_.insert(NameKey{list_.last().name}, list_.size() - 1);
  } else if (list_.size() > kLookedThrough) {
    Reindex();
  }
  return nullptr;
}

void HiveValues::Reindex() {
  index_.clear();
  for (qsizetype i = 0; i < list_.size(); ++i) index_.insert(NameKey{list_[i].name}, i);
}

void HiveValues::Set(HiveValue value) {
  HiveValue* old = FindOrAppend(value);
  if (!old) return;
  value.name = old->name;
  value.before = old->before;
  *old = std::move(value);
}

void HiveValues::Import(HiveValue value) {
  HiveValue* earlier = FindOrAppend(value);
  if (!earlier) return;
  QStringList before = std::move(earlier->before);  // moved, so that many repeats cost no more
  before += value.before;
  value.before = std::move(before);
  // The name is spelled as the entry now printed spells it. The index holds the earlier
  // spelling, which is the same name.
  *earlier = std::move(value);
}

bool HiveValues::Remove(const QString& name) {
  const qsizetype removed = IndexOf(name);
  if (removed < 0) return false;
  list_.removeAt(removed);
  // Every value after the removed one has moved down a position, so the stored positions are all
  // made anew.
  if (!index_.isEmpty()) Reindex();
  return true;
}

const HiveValues& HiveKey::values() const {
  if (unread_.Get()) {
    const std::lock_guard lock(ReadingValues());
    // Looked at again under the lock, since another thread may have read the values while this one
    // waited. The flag is cleared only after values_ is complete, so a thread that sees it cleared
    // without the lock also sees the values.
    if (unread_.Get()) {
      values_ = ReadValues(*text_, where_);
      unread_.Set(false);
    }
  }
  return values_;
}

HiveValues& HiveKey::values() {
  std::as_const(*this).values();
  // Only after the read above, which needs the text. Without it TextAsRead() gives nullopt, so a
  // change cannot be lost by printing the old bytes.
  text_.reset();
  return values_;
}

void HiveKey::SetSource(QString source) {
  source_ = std::move(source);
  values();  // read while the text is there, which it then lets go
}

std::optional<QByteArrayView> HiveKey::TextAsRead() const {
  if (!text_ || !where_.prints_as_read) return std::nullopt;
  // The view points into the shared text and holds only while some key still keeps that text.
  return QByteArrayView(text_->bytes).sliced(where_.begin, where_.end - where_.begin);
}

void HiveKey::ReadLater(std::shared_ptr<const HiveText> text, const KeyText& where) {
  text_ = std::move(text);
  where_ = where;
  unread_.Set(true);
}

quint32 HiveKeys::PlaceHash(qint32 parent, QStringView name) {
  // The parent is mixed in so that one name under many keys does not pile up in the same slots.
  size_t hash = NameHash(name) ^ (size_t(parent) * 0x9e3779b97f4a7c15u);
  return quint32(hash ^ (hash >> 32));
}

qint32 HiveKeys::FindNode(qint32 parent, QStringView name, quint32 hash) const {
  if (places_.isEmpty()) return -1;
  const qsizetype mask = places_.size() - 1;
  // Walks on from the hash's slot, wrapping at the end, until the node or a free slot turns up. It
  // ends because at least half of the slots are free. The mask works only while the table's size
  // is a power of two.
  for (qsizetype slot = hash & mask;; slot = (slot + 1) & mask) {
    const qint32 node = places_[slot];
    if (node < 0) return -1;
    const Node& found = nodes_[node];
    if (found.place_hash == hash && found.parent == parent && SameName(NameOf(node), name))
      return node;
  }
}

qint32 HiveKeys::AddNode(qint32 parent, QStringView name, quint32 hash) {
  const auto node = qint32(nodes_.size());
  nodes_.append(Node{names_.size(), qint32(name.size()), parent, hash});
  names_.append(name);
  // Taken after the append, which may move the nodes and leave an earlier reference dangling.
  Node& above = nodes_[parent];
  if (above.last_child < 0)
    above.first_child = node;
  else
    nodes_[above.last_child].next_sibling = node;
  above.last_child = node;
  // The new node is already counted, and MakePlaces enters it with the others. With 16 slots, 8
  // nodes (the root included) still fit; the ninth makes 18 > 16 and the table grows to 32.
  if (nodes_.size() * 2 > places_.size())
    MakePlaces(nodes_.size());
  else
    Place(node);
  return node;
}

void HiveKeys::Place(qint32 node) {
  const qsizetype mask = places_.size() - 1;
  qsizetype slot = nodes_[node].place_hash & mask;
  while (places_[slot] >= 0) slot = (slot + 1) & mask;
  places_[slot] = node;
}

void HiveKeys::MakePlaces(qsizetype nodes) {
  qsizetype size = 16;
  while (size < nodes * 2) size *= 2;
  places_.fill(-1, size);
  // Starts at 1: the root has no name and is never looked up.
  for (qsizetype node = 1; node < nodes_.size(); ++node) Place(qint32(node));
}

qint32 HiveKeys::NodeOf(const QStringList& path) const {
  // An empty path gives the root, so it always exists.
  qint32 node = 0;
  for (const QString& name : path) {
    node = FindNode(node, name, PlaceHash(node, name));
    if (node < 0) break;
  }
  return node;
}

qsizetype HiveKeys::IndexOf(const QStringList& path) const {
  const qint32 node = NodeOf(path);
  // A path that exists only as the way to a deeper key has header -1, and so counts as not found
  // here.
  return node < 0 ? -1 : nodes_[node].header;
}

const HiveKey* HiveKeys::Find(const QStringList& path) const {
  const qsizetype at = IndexOf(path);
  return at < 0 ? nullptr : &list_[at];
}

HiveKey* HiveKeys::Find(const QStringList& path) {
  return const_cast<HiveKey*>(std::as_const(*this).Find(path));
}

bool HiveKeys::Exists(const QStringList& path) const { return NodeOf(path) >= 0; }

QStringList HiveKeys::SubKeyNames(const QStringList& path) const {
  QStringList names;
  const qint32 node = NodeOf(path);
  if (node < 0) return names;
  for (qint32 child = nodes_[node].first_child; child >= 0; child = nodes_[child].next_sibling)
    names.append(NameOf(child).toString());
  return names;
}

QStringList HiveKeys::PathOf(const HiveKey& key) const {
  QStringList path;
  // Climbs from the key to the root, which adds no name. The node number means something only in
  // the list that the key belongs to.
  for (qint32 node = key.node_; node > 0; node = nodes_[node].parent)
    path.prepend(NameOf(node).toString());
  return path;
}

HiveKey& HiveKeys::Ensure(const QStringList& path) {
  QVarLengthArray<QStringView, 16> names(path.begin(), path.end());
  bool spelled_as_first = false;
  const qint32 node = Reach(names, spelled_as_first);
  if (nodes_[node].header >= 0) return list_[nodes_[node].header];
  HiveKey& key = list_[AppendKey(node)];
  key.before = QStringList{QString()};  // a blank line between key blocks, as regedit writes
  return key;
}

HiveKeys::Header HiveKeys::AddHeader(std::span<const QStringView> path) {
  Header header{-1, false, false};
  const qint32 node = Reach(path, header.spelled_as_first);
  header.added = nodes_[node].header < 0;
  header.key = header.added ? AppendKey(node) : nodes_[node].header;
  return header;
}

void HiveKeys::Reserve(qsizetype keys) {
  list_.reserve(list_.size() + keys);
  nodes_.reserve(nodes_.size() + keys);
  // Sizes the table once for all the keys to come: with only the root present and 1000 keys
  // announced, 1001 nodes need 2002 slots and get 2048.
  if ((nodes_.size() + keys) * 2 > places_.size()) MakePlaces(nodes_.size() + keys);
}

qsizetype HiveKeys::AppendKey(qint32 node) {
  // Node and key point at each other: the node by list position, the key by node number. Neither
  // is ever renumbered, as keys are only appended.
  nodes_[node].header = qint32(list_.size());
  list_.emplace_back();
  list_.last().node_ = node;
  return list_.size() - 1;
}

qint32 HiveKeys::Reach(std::span<const QStringView> path, bool& spelled_as_first) {
  // Headers in a file come in order, and one after another share most of their path: that part
  // is spelled as the nodes the last path reached, and goes to the same nodes.
  std::size_t common = 0;
  // Compared exactly, case included, so the shared part cannot spoil spelled_as_first. After
  // A\B\C, the path A\B\D shares two components and looks up only D below B; a\b\D shares none and
  // is looked up from the root. Nodes are never removed, so the remembered ones stay valid.
  while (common < path.size() && common < std::size_t(reached_nodes_.size()) &&
         path[common] == NameOf(reached_nodes_[common]))
    ++common;
  reached_nodes_.resize(qsizetype(common));
  qint32 node = common == 0 ? 0 : reached_nodes_.last();
  spelled_as_first = true;
  for (std::size_t i = common; i < path.size(); ++i) {
    const QStringView name = path[i];
    const quint32 hash = PlaceHash(node, name);
    const qint32 known = FindNode(node, name, hash);
    if (known >= 0) {
      node = known;
      // One differing component settles it for the whole path. A node made below takes its
      // spelling from this path and so changes nothing.
      spelled_as_first = spelled_as_first && name == NameOf(node);
    } else {
      node = AddNode(node, name, hash);
    }
    reached_nodes_.append(node);
  }
  return node;
}

QStringList SplitKeyPath(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool IsStorableName(const QString& name) {
  return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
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
  // The closing NUL is part of the data: "a" and a line feed become 61 00 0a 00 00 00.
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
  // Takes whole pairs only, so an odd last byte is ignored: 41 00 42 gives "A". A text without a
  // closing NUL ends with its data.
  for (qsizetype i = 0; i + 1 < value.bytes.size(); i += 2) {
    const auto unit = qFromLittleEndian<quint16>(value.bytes.constData() + i);
    if (unit == 0) break;
    text.append(QChar(unit));
  }
  return text;
}

}  // namespace platform::registry
