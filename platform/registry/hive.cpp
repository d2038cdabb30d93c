#include "platform/registry/hive.h"

#include <QtEndian>

namespace platform::registry {

namespace {

// The code points of a name, each case-folded, one at a time.
class FoldedCodePoints {
 public:
  explicit FoldedCodePoints(const QString& name) : name_(name) {}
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
  const QString& name_;
  qsizetype at_ = 0;
};

}  // namespace

bool SameName(const QString& a, const QString& b) {
  if (a == b) return true;
  FoldedCodePoints x(a), y(b);
  while (!x.AtEnd() && !y.AtEnd())
    if (x.Next() != y.Next()) return false;
  return x.AtEnd() && y.AtEnd();
}

size_t NameHash(const QString& name) noexcept {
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

HiveKey& HiveKeys::Ensure(const QStringList& path) {
  if (HiveKey* key = Find(path)) return *key;
  HiveKey key;
  key.path = path;
  qsizetype node = 0;
  for (QString& name : key.path) {
    node = places_.value(Place{node, NameKey{name}}, -1);
    if (node < 0) break;  // nor any below it
    name = nodes_[node].spelling;
  }
  key.before = QStringList{QString()};  // a blank line between key blocks, as regedit writes
  return Append(std::move(key));
}

HiveKey& HiveKeys::Append(HiveKey key) {
  const qsizetype node = Reach(key.path);
  nodes_[node].header = list_.size();
  list_.append(std::move(key));
  return list_.last();
}

std::pair<qsizetype, bool> HiveKeys::AddHeader(QStringList path) {
  const qsizetype node = Reach(path);
  if (nodes_[node].header >= 0) return {nodes_[node].header, false};
  nodes_[node].header = list_.size();
  list_.append(HiveKey{std::move(path), {}, {}, {}});
  return {list_.size() - 1, true};
}

qsizetype HiveKeys::Reach(QStringList& path) {
  // Headers in a file come in order, and one after another share most of their path: that part
  // is the same text as the last path reached, and goes to the same nodes.
  qsizetype common = 0;
  while (common < path.size() && common < reached_path_.size() &&
         path[common] == reached_path_[common]) {
    path[common] = reached_path_[common];
    ++common;
  }
  reached_nodes_.resize(common);
  qsizetype node = common == 0 ? 0 : reached_nodes_[common - 1];
  for (qsizetype i = common; i < path.size(); ++i) {
    QString& name = path[i];
    const Place place{node, NameKey{name}};
    const qsizetype known = places_.value(place, -1);
    if (known >= 0) {
      node = known;
      // The same text shared, rather than held once more by every key below.
      if (name == nodes_[node].spelling) name = nodes_[node].spelling;
    } else {
      nodes_[node].children.append(nodes_.size());
      nodes_.append(Node{name, {}, -1});
      node = nodes_.size() - 1;
      places_.insert(place, node);
    }
    reached_nodes_.append(node);
  }
  reached_path_ = path;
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
