#include "platform/registry/hive_text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/error.h"

namespace platform::registry {

namespace {

const QLatin1String kSignature("REGEDIT4");
const QLatin1String kRoot("HKEY_LOCAL_MACHINE");
// regedit keeps hex lists within 80 columns.
constexpr int kHexLineWidth = 77;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool IsHexDigits(QStringView s, qsizetype max_digits) {
  if (s.isEmpty() || s.size() > max_digits) return false;
  for (const QChar c : s)
    if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
      return false;
  return true;
}

void SkipBlanks(QStringView line, qsizetype& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
}

// The quoted text at line[pos] (the opening quote) as it stands between the quotes; pos ends after
// the closing quote. Only \\ and \" are escapes, as regedit writes them; `escaped` tells whether
// the text holds any.
std::optional<QStringView> QuotedAt(QStringView line, qsizetype& pos, bool& escaped) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return std::nullopt;
  const qsizetype start = pos + 1;
  escaped = false;
  for (++pos; pos < line.size() && line[pos] != QLatin1Char('"'); ++pos) {
    if (line[pos] != QLatin1Char('\\')) continue;
    if (++pos == line.size()) return std::nullopt;
    if (line[pos] != QLatin1Char('\\') && line[pos] != QLatin1Char('"')) return std::nullopt;
    escaped = true;
  }
  if (pos == line.size()) return std::nullopt;
  return line.sliced(start, pos++ - start);
}

// The text that a quoted text stands for.
QString Unquoted(QStringView quoted, bool escaped) {
  if (!escaped) return quoted.toString();
  QString text;
  text.reserve(quoted.size());
  for (qsizetype i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == QLatin1Char('\\')) ++i;
    text.append(quoted[i]);
  }
  return text;
}

QString Quote(QString text) {
  text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  text.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// How many lines of `text` but the first start with a bracket, as headers do.
qsizetype HeaderLines(QByteArrayView text) {
  qsizetype lines = 0;
  if (text.isEmpty()) return lines;  // whose data may be null, which memchr may not be given
  const char* const end = text.data() + text.size();
  for (const char* at = text.data();
       (at = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)))); ++at)
    lines += at + 1 < end && at[1] == '[';
  return lines;
}

// Whether every byte is below 0x80.
bool IsAscii(QByteArrayView bytes) {
  constexpr quint64 kHighBits = 0x8080808080808080u;
  qsizetype i = 0;
  quint64 seen = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    quint64 word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    seen |= word;
  }
  for (; i < bytes.size(); ++i) seen |= static_cast<unsigned char>(bytes[i]);
  return (seen & kHighBits) == 0;
}

bool IsTrivia(QStringView trimmed) {
  return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'));
}

// One line of the text, decoded into storage that the next line read into it reuses.
struct Line {
  QString storage;
  QStringView text;
  qsizetype start = 0;  // its first byte in the text
  qsizetype stop = 0;   // the byte after its last character, before its line end
  // Whether `text` is these bytes, and the line ends with a bare LF or the end of the text.
  bool as_read = true;
};

// What reading an entry tells beyond its value.
struct EntryRead {
  QStringView name;  // as it stands between its quotes; empty for @
  bool name_escaped = false;
  qsizetype stop = 0;   // the byte after the last character of its last line
  bool as_read = true;  // whether each of its lines is as_read
};

// Reads lines of a text from `begin` to `end`, one at a time, so that no copy of the whole text
// is held as lines, and checks or builds what they hold.
class Reader {
 public:
  Reader(const HiveText& text, qsizetype begin, qsizetype end, int line_number)
      : text_(text), position_(begin), end_(end), line_number_(line_number) {}

  // The whole file, from its signature on. The keys' values are checked here and read later.
  Hive ReadHive(const std::shared_ptr<const HiveText>& text) {
    Hive hive;
    // Room for as many keys as lines start with a bracket, so that the lists of keys are not
    // moved as they grow.
    hive.keys.Reserve(HeaderLines(QByteArrayView(text_.bytes).sliced(position_, end_ - position_)));
    if (!NextLine(line_)) return hive;
    if (line_.text.trimmed() != kSignature) Invalid();
    while (NextLine(line_)) {
      const QStringView trimmed = line_.text.trimmed();
      if (IsTrivia(trimmed)) {
        KeepPending();
      } else if (trimmed.startsWith(QLatin1Char('['))) {
        EndBlock(hive, text);
        Header(hive, trimmed);
      } else if (key_ >= 0 &&
                 (trimmed.startsWith(QLatin1Char('"')) || trimmed.startsWith(QLatin1Char('@')))) {
        if (in_block_)
          CheckEntry();
        else
          hive.keys[key_].values().Import(BuiltEntry());
      } else {
        Invalid();
      }
    }
    EndBlock(hive, text);
    hive.trailer = TakePending(end_);
    return hive;
  }

  // The values of a key, from its header line on; every line has been checked. The key's text
  // ends where the text of its last line ends, so a text that ends just after a line end ends
  // with an empty line: a hex list's last line may be one.
  HiveValues ReadValues() {
    empty_line_at_end_ = end_ > position_ && text_.bytes[end_ - 1] == '\n';
    HiveValues values;
    NextLine(line_);  // the header
    while (NextLine(line_)) {
      if (IsTrivia(line_.text.trimmed()))
        KeepPending();
      else
        values.Import(BuiltEntry());
    }
    return values;
  }

 private:
  // The next line, without its line end; false at the end. Every CR before the LF goes with the
  // line end: a line kept as read must not end in one, or once printed with LF it would read back
  // as another line ("\r\r\n").
  bool NextLine(Line& line) {
    if (position_ > end_ || (position_ == end_ && !empty_line_at_end_)) return false;
    const char* const at = text_.bytes.constData() + position_;
    const auto* found =
        static_cast<const char*>(std::memchr(at, '\n', std::size_t(end_ - position_)));
    const qsizetype line_end = found ? found - text_.bytes.constData() : end_;
    qsizetype stop = line_end;
    while (stop > position_ && text_.bytes[stop - 1] == '\r') --stop;
    const QByteArrayView bytes(at, stop - position_);
    line.start = position_;
    line.stop = stop;
    line.as_read = stop == line_end;
    position_ = line_end + 1;
    ++line_number_;
    Decode(bytes, line);
    return true;
  }

  // Decodes a line's bytes into `line`, reusing its storage.
  void Decode(QByteArrayView bytes, Line& line) {
    if (line.storage.size() < utf8_.requiredSpace(bytes.size()))
      line.storage.resize(utf8_.requiredSpace(bytes.size()));
    QChar* const out = line.storage.data();
    // Most lines are ASCII, which is read as Latin-1 without the checks of UTF-8.
    if (IsAscii(bytes)) {
      line.text = QStringView(out, latin1_.appendToBuffer(out, bytes));
      return;
    }
    line.text = QStringView(out, utf8_.appendToBuffer(out, bytes));
    if (utf8_.hasError()) Invalid();
    // The decoder drops a byte order mark at the start of what it decodes.
    if (bytes.startsWith("\xEF\xBB\xBF")) line.as_read = false;
  }

  // The current line does not fit the syntax.
  [[noreturn]] void Invalid() const {
    throw Error(QStringLiteral("Cannot read the registry file %1: line %2 is not valid")
                    .arg(text_.file_name)
                    .arg(line_number_));
  }

  // A comment or blank line, kept for the next entry: where the lines kept start.
  void KeepPending() {
    if (pending_begin_ < 0) {
      pending_begin_ = line_.start;
      pending_as_read_ = true;
    }
    pending_as_read_ = pending_as_read_ && line_.as_read;
  }

  // The comment and blank lines kept, which end at `end`: the next entry's.
  QStringList TakePending(qsizetype end) {
    QStringList lines = std::exchange(carried_, {});
    if (pending_begin_ < 0) return lines;
    const qsizetype begin = std::exchange(pending_begin_, -1);
    // The blank line before a key, as regedit writes one, is shared by all keys.
    static const QStringList kBlankLine{QString()};
    if (lines.isEmpty() && end - begin == 1 && text_.bytes[begin] == '\n') return kBlankLine;
    Reader kept(text_, begin, end, 0);
    Line line;
    while (kept.NextLine(line)) {
      if (lines.isEmpty() && line.text.isEmpty())
        lines = kBlankLine;
      else
        lines.append(line.text.toString());
    }
    return lines;
  }

  // The header at the current line, `trimmed`.
  void Header(Hive& hive, QStringView trimmed) {
    bool as_printed = false;
    QVarLengthArray<QStringView, 16> path;
    HeaderPath(trimmed, path, as_printed);
    const HiveKeys::Header header = hive.keys.AddHeader(path);
    key_ = header.key;
    if (!header.added) {
      // A repeated header adds its entries to the key it names, which is read now; the comments
      // above it move on to what follows.
      hive.keys[key_].values();
      carried_ = TakePending(line_.start);
      return;
    }
    HiveKey& key = hive.keys[key_];
    key.before = TakePending(line_.start);
    if (!as_printed || !header.spelled_as_first || trimmed.size() != line_.text.size())
      key.SetSource(line_.text.toString());
    in_block_ = true;
    block_ = KeyText{line_.start, line_.stop, line_number_, line_.as_read};
    names_seen_ = 0;
  }

  // The entries of the key that the last header added end here.
  void EndBlock(Hive& hive, const std::shared_ptr<const HiveText>& text) {
    if (!in_block_) return;
    in_block_ = false;
    hive.keys[key_].ReadLater(text, block_);
  }

  // An entry of the key that the last header added: checked, and read with the key's values.
  void CheckEntry() {
    // The comments above it stand in the key's text.
    if (pending_begin_ >= 0) block_.prints_as_read = block_.prints_as_read && pending_as_read_;
    pending_begin_ = -1;
    const EntryRead read = Entry(nullptr);
    block_.end = read.stop;
    block_.prints_as_read = block_.prints_as_read && read.as_read && FirstOfItsName(read);
  }

  // Whether no entry of the key before this one has its name. A name read twice is printed once,
  // so a key that may hold one twice is printed anew: one whose names look alike (by their hash,
  // or with escapes), or that holds more names than are looked at here.
  bool FirstOfItsName(const EntryRead& read) {
    if (read.name_escaped || names_seen_ == kNamesLookedAt) return false;
    const size_t hash = NameHash(read.name);
    for (qsizetype i = 0; i < names_seen_; ++i)
      if (names_[i] == hash) return false;
    names_[names_seen_++] = hash;
    return true;
  }

  // An entry as the value it holds, with the comments above it.
  HiveValue BuiltEntry() {
    HiveValue value;
    value.before = TakePending(line_.start);
    Entry(&value);
    return value;
  }

  // The path a header names. `as_printed` tells whether the header is as the printer writes it
  // (root spelled as regedit spells it, no empty components), so that nothing of it need be kept.
  void HeaderPath(QStringView header, QVarLengthArray<QStringView, 16>& path,
                  bool& as_printed) const {
    if (!header.endsWith(QLatin1Char(']'))) Invalid();
    const QStringView inner = header.sliced(1, header.size() - 2);
    // The components, split at each backslash in one pass: headers are short.
    qsizetype from = 0;
    for (qsizetype at = 0; at <= inner.size(); ++at) {
      if (at < inner.size() && inner[at] != QLatin1Char('\\')) continue;
      const QStringView name = inner.sliced(from, at - from);
      if (from == 0) {  // the root
        as_printed = name == kRoot;
        if (!as_printed && name.compare(kRoot, Qt::CaseInsensitive) != 0) Invalid();
      } else if (name.isEmpty()) {
        as_printed = false;  // empty components are dropped, and printed no more
      } else {
        path.append(name);
      }
      from = at + 1;
    }
  }

  // The entry that starts at the current line; a hex list may run on over further lines. With
  // `value`, fills it in, keeping the entry's text unless the printer would write it just so: a
  // string or a dword without blanks, in the case regedit writes (most of a hive, written by this
  // program or by regedit). Without, only checks it, allocating nothing.
  EntryRead Entry(HiveValue* value) {
    const QStringView line = line_.text;
    EntryRead read{{}, false, line_.stop, line_.as_read};
    qsizetype pos = 0;
    const auto skip_blanks = [&] {
      const qsizetype at = pos;
      SkipBlanks(line, pos);
      return pos == at;
    };
    bool as_printed = skip_blanks();
    if (line[pos] == QLatin1Char('@')) {
      ++pos;
    } else {
      const auto name = QuotedAt(line, pos, read.name_escaped);
      if (!name) Invalid();
      read.name = *name;
      as_printed = as_printed && !name->isEmpty();  // the default value is printed "@"
    }
    as_printed = skip_blanks() && as_printed;
    if (pos == line.size() || line[pos] != QLatin1Char('=')) Invalid();
    ++pos;
    as_printed = skip_blanks() && as_printed;
    const QStringView data = line.mid(pos);
    if (data.startsWith(QLatin1Char('"'))) {
      bool escaped = false;
      const auto text = QuotedAt(line, pos, escaped);
      if (!text || !line.mid(pos).trimmed().isEmpty()) Invalid();
      as_printed = as_printed && pos == line.size();
      if (value) value->text = Unquoted(*text, escaped);
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      const QStringView digits = data.mid(6).trimmed();
      if (!IsHexDigits(digits, 8)) Invalid();
      as_printed = as_printed && data.startsWith(QLatin1String("dword:")) && data.size() == 14 &&
                   digits.size() == 8 && std::none_of(digits.begin(), digits.end(), [](QChar c) {
                     return c >= QLatin1Char('A') && c <= QLatin1Char('F');
                   });
      if (value) {
        value->notation = Notation::kDword;
        value->dword = digits.toUInt(nullptr, 16);
      }
    } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      as_printed = false;
      qsizetype list_start = 0;
      qint64 hex_type = -1;
      if (data.mid(3).startsWith(QLatin1Char(':'))) {
        list_start = 4;
      } else if (data.mid(3).startsWith(QLatin1Char('('))) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        const QStringView type = close < 0 ? QStringView() : data.mid(4, close - 4);
        if (!IsHexDigits(type, 8)) Invalid();
        hex_type = type.toLongLong(nullptr, 16);
        list_start = close + 2;
      } else {
        Invalid();
      }
      if (value) {
        value->notation = Notation::kHex;
        value->hex_type = hex_type;
        value->source = line.toString();  // a hex list may go on over further lines
      }
      HexList(data.mid(list_start), value, read);
    } else {
      Invalid();
    }
    if (value) {
      value->name = Unquoted(read.name, read.name_escaped);
      if (!as_printed && value->source.isEmpty()) value->source = line.toString();
    }
    return read;
  }

  // Bytes "01,02,..." whose lines end with a backslash while the list goes on.
  void HexList(QStringView fragment, HiveValue* value, EntryRead& read) {
    for (;;) {
      fragment = fragment.trimmed();
      const bool more = fragment.endsWith(QLatin1Char('\\'));
      if (more) fragment.chop(1);
      for (qsizetype from = 0;;) {
        const qsizetype comma = fragment.indexOf(QLatin1Char(','), from);
        const bool last = comma < 0;
        const QStringView byte =
            fragment.sliced(from, (last ? fragment.size() : comma) - from).trimmed();
        if (byte.isEmpty() && last) break;  // "01,02," before a line end
        if (!IsHexDigits(byte, 2)) Invalid();
        if (value) value->bytes.append(char(byte.toUInt(nullptr, 16)));
        if (last) break;
        from = comma + 1;
      }
      if (!more) return;
      if (!NextLine(continued_)) Invalid();
      if (value) {
        value->source += QLatin1Char('\n');
        value->source += continued_.text;
      }
      read.stop = continued_.stop;
      read.as_read = read.as_read && continued_.as_read;
      fragment = continued_.text;
    }
  }

  // A key holds a handful of values as a rule; a key with more is not told apart from one that
  // holds a name twice.
  static constexpr qsizetype kNamesLookedAt = 16;

  const HiveText& text_;
  QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
  QStringDecoder latin1_{QStringDecoder::Latin1, QStringDecoder::Flag::Stateless};
  qsizetype position_;
  qsizetype end_;
  bool empty_line_at_end_ = false;  // whether an empty line starts at end_ and is to be read
  int line_number_;
  Line line_;
  Line continued_;  // a further line of a hex list

  qsizetype key_ = -1;     // the key that entries now go to
  bool in_block_ = false;  // whether that key's entries are read later, from block_
  KeyText block_;
  size_t names_[kNamesLookedAt] = {};  // the hashes of block_'s value names
  qsizetype names_seen_ = 0;

  qsizetype pending_begin_ = -1;  // the first comment or blank line kept, or -1
  bool pending_as_read_ = true;
  QStringList carried_;  // comments kept above a repeated header
};

QString HeaderLine(const QStringList& path) {
  QStringList parts{kRoot};
  parts += path;
  return QLatin1Char('[') + parts.join(QLatin1Char('\\')) + QLatin1Char(']');
}

QStringList EntryLines(const HiveValue& value) {
  const QString name = value.name.isEmpty() ? QStringLiteral("@") : Quote(value.name);
  switch (value.notation) {
    case Notation::kString:
      return {name + QLatin1Char('=') + Quote(value.text)};
    case Notation::kDword:
      return {name + QStringLiteral("=dword:%1").arg(value.dword, 8, 16, QLatin1Char('0'))};
    case Notation::kHex:
      break;
  }
  QString line =
      name + (value.hex_type < 0 ? QStringLiteral("=hex:")
                                 : QStringLiteral("=hex(%1):").arg(value.hex_type, 0, 16));
  QStringList lines;
  for (qsizetype i = 0; i < value.bytes.size(); ++i) {
    QString byte = QStringLiteral("%1").arg(uint(quint8(value.bytes[i])), 2, 16, QLatin1Char('0'));
    if (i + 1 < value.bytes.size()) byte.append(QLatin1Char(','));
    if (line.size() + byte.size() > kHexLineWidth) {
      lines.append(line + QLatin1Char('\\'));
      line = QStringLiteral("  ");
    }
    line.append(byte);
  }
  lines.append(line);
  return lines;
}

}  // namespace

Hive ParseHive(const QByteArray& text, const QString& file_name) {
  const auto kept = std::make_shared<const HiveText>(HiveText{text, file_name});
  const qsizetype begin = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  return Reader(*kept, begin, text.size(), 0).ReadHive(kept);
}

HiveValues ReadValues(const HiveText& text, const KeyText& where) {
  return Reader(text, where.begin, where.end, where.line - 1).ReadValues();
}

QByteArray PrintHive(const Hive& hive) {
  QByteArray printed;
  const auto print = [&printed](QStringView line) {
    printed += line.toUtf8();
    printed += '\n';
  };
  const auto print_all = [&print](const QStringList& lines) {
    for (const QString& line : lines) print(line);
  };
  print(QString(kSignature));
  for (const HiveKey& key : hive.keys) {
    print_all(key.before);
    if (const std::optional<QByteArrayView> text = key.TextAsRead()) {
      printed.append(*text);
      printed += '\n';
      continue;
    }
    print(key.source().isEmpty() ? HeaderLine(hive.keys.PathOf(key)) : key.source());
    for (const HiveValue& value : key.values()) {
      print_all(value.before);
      if (value.source.isEmpty())
        print_all(EntryLines(value));
      else
        print(value.source);
    }
  }
  print_all(hive.trailer);
  return printed;
}

}  // namespace platform::registry
