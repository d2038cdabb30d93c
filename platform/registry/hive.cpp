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
  return x.AtEnd() && y.AtEnd();
}

size_t NameHash(QStringView name) noexcept {
  size_t hash = 0;
  for (FoldedCodePoints c(name); !c.AtEnd();) hash = hash * 1000003u ^ c.Next();
  // Mixed, so that names alike but for their last letters spread over the low bits too.
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 32);
}

qsizetype HiveValues::IndexOf(const QString& name) const {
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
  if (const qsizetype at = IndexOf(value.name); at >= 0) return &list_[at];
  list_.append(std::move(value));
  if (!index_.isEmpty()) {
    index_.insert(NameKey{list_.last().name}, list_.size() - 1);
  } else if (list_.size() > kLookedThrough) {
    for (qsizetype i = 0; i < list_.size(); ++i) index_.insert(NameKey{list_[i].name}, i);
  }
  return nullptr;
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
  if (!index_.isEmpty()) {
    index_.clear();
    for (qsizetype i = 0; i < list_.size(); ++i) index_.insert(NameKey{list_[i].name}, i);
  }
  return true;
}

const HiveValues& HiveKey::values() const {
  if (unread_.Get()) {
    const std::lock_guard lock(ReadingValues());
    if (unread_.Get()) {
      values_ = ReadValues(*text_, where_);
      unread_.Set(false);
    }
  }
  return values_;
}

HiveValues& HiveKey::values() {
  std::as_const(*this).values();
  text_.reset();
  return values_;
}

std::optional<QByteArrayView> HiveKey::TextAsRead() const {
  if (!text_ || !where_.prints_as_read) return std::nullopt;
  return QByteArrayView(text_->bytes).sliced(where_.begin, where_.end - where_.begin);
}

void HiveKey::ReadLater(std::shared_ptr<const HiveText> text, const KeyText& where) {
  text_ = std::move(text);
  where_ = where;
  unread_.Set(true);
}

qsizetype HiveKeys::NodeOf(const QStringList& path) const {
  qsizetype node = 0;
  for (const QString& name : path) {
    node = places_.value(Place{node, NameKey{name}}, -1);
    if (node < 0) break;
  }
  return node;
}

qsizetype HiveKeys::IndexOf(const QStringList& path) const {
  const qsizetype node = NodeOf(path);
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
  const qsizetype node = NodeOf(path);
  QStringList names;
  if (node < 0) return names;
  names.reserve(nodes_[node].children.size());
  for (const qsizetype child : nodes_[node].children) names.append(nodes_[child].spelling);
  return names;
}

QStringList HiveKeys::PathOf(const HiveKey& key) const {
  QStringList path;
  for (qsizetype node = key.node_; node > 0; node = nodes_[node].parent)
    path.prepend(nodes_[node].spelling);
  return path;
}

HiveKey& HiveKeys::Ensure(const QStringList& path) {
  QVarLengthArray<QStringView, 16> names(path.begin(), path.end());
  bool spelled_as_first = false;
  const qsizetype node = Reach(names, spelled_as_first);
  if (nodes_[node].header >= 0) return list_[nodes_[node].header];
  HiveKey& key = list_[AppendKey(node)];
  key.before = QStringList{QString()};  // a blank line between key blocks, as regedit writes
  return key;
}

HiveKeys::Header HiveKeys::AddHeader(std::span<const QStringView> path) {
  Header header{-1, false, false};
  const qsizetype node = Reach(path, header.spelled_as_first);
  header.added = nodes_[node].header < 0;
  header.key = header.added ? AppendKey(node) : nodes_[node].header;
  return header;
}

void HiveKeys::Reserve(qsizetype keys) {
  list_.reserve(list_.size() + keys);
  nodes_.reserve(nodes_.size() + keys);
  places_.reserve(places_.size() + keys);
}

qsizetype HiveKeys::AppendKey(qsizetype node) {
  nodes_[node].header = list_.size();
  list_.emplace_back();
  list_.last().node_ = node;
  return list_.size() - 1;
}

qsizetype HiveKeys::Reach(std::span<const QStringView> path, bool& spelled_as_first) {
  // Headers in a file come in order, and one after another share most of their path: that part
  // is spelled as the nodes the last path reached, and goes to the same nodes.
  std::size_t common = 0;
  while (common < path.size() && common < std::size_t(reached_nodes_.size()) &&
         path[common] == nodes_[reached_nodes_[common]].spelling)
    ++common;
  reached_nodes_.resize(qsizetype(common));
  qsizetype node = common == 0 ? 0 : reached_nodes_.last();
  spelled_as_first = true;
  for (std::size_t i = common; i < path.size(); ++i) {
    const QStringView name = path[i];
    const size_t hash = NameHash(name);
    // A name that is not kept, only looked up, is not copied.
    const Place place{node, NameKey{QString::fromRawData(name.data(), name.size()), hash}};
    const qsizetype known = places_.value(place, -1);
    if (known >= 0) {
      node = known;
      spelled_as_first = spelled_as_first && name == nodes_[node].spelling;
    } else {
      const qsizetype parent = node;
      node = nodes_.size();
      nodes_.append(Node{name.toString(), parent, {}, -1});
      nodes_[parent].children.append(node);
      places_.insert(Place{parent, NameKey{nodes_[node].spelling, hash}}, node);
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
