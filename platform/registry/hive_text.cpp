#include "platform/registry/hive_text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <tuple>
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

// A quoted text at line[pos] (the opening quote); pos ends after the closing quote. Only \\ and
// \" are escapes, as regedit writes them.
std::optional<QString> ReadQuoted(QStringView line, qsizetype& pos) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return std::nullopt;
  const qsizetype start = pos + 1;
  bool escaped = false;
  for (++pos; pos < line.size() && line[pos] != QLatin1Char('"'); ++pos) {
    if (line[pos] != QLatin1Char('\\')) continue;
    if (++pos == line.size()) return std::nullopt;
    if (line[pos] != QLatin1Char('\\') && line[pos] != QLatin1Char('"')) return std::nullopt;
    escaped = true;
  }
  if (pos == line.size()) return std::nullopt;
  const QStringView quoted = line.sliced(start, pos++ - start);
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

// Reads the text one line at a time, so that no copy of the whole file is held as lines.
class Parser {
 public:
  Parser(const QByteArray& text, const QString& file_name) : text_(text), file_name_(file_name) {
    if (text_.startsWith("\xEF\xBB\xBF")) position_ = 3;
  }

  Hive Run() {
    Hive hive;
    QString line;
    if (!NextLine(line)) return hive;
    if (QStringView(line).trimmed() != kSignature) Invalid();
    qsizetype key = -1;
    QStringList pending;  // comments and blank lines, kept for the next entry
    while (NextLine(line)) {
      const QStringView trimmed = QStringView(line).trimmed();
      if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) {
        // The blank line before a key, as regedit writes one, is shared by all keys.
        static const QStringList kBlankLine{QString()};
        if (pending.isEmpty() && line.isEmpty())
          pending = kBlankLine;
        else
          pending.append(line);
      } else if (trimmed.startsWith(QLatin1Char('['))) {
        bool as_printed = false;
        bool added = false;
        std::tie(key, added) = hive.keys.AddHeader(HeaderPath(trimmed, as_printed));
        if (!added) continue;  // a repeated header adds to the key it names; its trivia move on
        hive.keys[key].before = std::exchange(pending, {});
        if (!as_printed || trimmed.size() != line.size()) hive.keys[key].source = line;
      } else if (key >= 0 &&
                 (trimmed.startsWith(QLatin1Char('"')) || trimmed.startsWith(QLatin1Char('@')))) {
        HiveValue value = Entry(line);
        value.before = std::exchange(pending, {});
        hive.keys[key].values.Import(std::move(value));
      } else {
        Invalid();
      }
    }
    hive.trailer = pending;
    return hive;
  }

 private:
  // The next line, without its line end; false at the end of the text. Every CR before the LF
  // goes with the line end: a line kept as read must not end in one, or once printed with LF it
  // would read back as another line ("\r\r\n").
  bool NextLine(QString& line) {
    if (position_ >= text_.size()) return false;
    qsizetype end = text_.indexOf('\n', position_);
    if (end < 0) end = text_.size();
    qsizetype stop = end;
    while (stop > position_ && text_[stop - 1] == '\r') --stop;
    line = utf8_(QByteArrayView(text_).sliced(position_, stop - position_));
    position_ = end + 1;
    ++line_number_;
    if (utf8_.hasError()) Invalid();
    return true;
  }

  // The current line does not fit the syntax.
  [[noreturn]] void Invalid() const {
    throw Error(QStringLiteral("Cannot read the registry file %1: line %2 is not valid")
                    .arg(file_name_)
                    .arg(line_number_));
  }

  // The path a header names. `as_printed` tells whether the header is as the printer writes it
  // (root spelled as regedit spells it, no empty components), so that nothing of it need be kept.
  QStringList HeaderPath(QStringView header, bool& as_printed) const {
    if (!header.endsWith(QLatin1Char(']'))) Invalid();
    const QStringView inner = header.sliced(1, header.size() - 2);
    const qsizetype slash = inner.indexOf(QLatin1Char('\\'));
    if (inner.left(slash).compare(kRoot, Qt::CaseInsensitive) != 0) Invalid();
    as_printed = inner.startsWith(kRoot);
    QStringList path;
    if (slash < 0) return path;
    const QStringView below = inner.sliced(slash + 1);
    as_printed = as_printed && !below.isEmpty() && !below.startsWith(QLatin1Char('\\')) &&
                 !below.endsWith(QLatin1Char('\\')) && !below.contains(QLatin1String("\\\\"));
    path.reserve(below.count(QLatin1Char('\\')) + 1);
    for (const QStringView name : below.tokenize(QLatin1Char('\\'), Qt::SkipEmptyParts))
      path.append(name.toString());
    return path;
  }

  // The entry that starts at `line`; a hex list may run on over further lines. Its text is kept
  // unless the printer would write it just so: a string or a dword without blanks, in the case
  // regedit writes (most of a hive, written by this program or by regedit).
  HiveValue Entry(const QString& line) {
    HiveValue value;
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
      const auto name = ReadQuoted(line, pos);
      if (!name) Invalid();
      value.name = *name;
      as_printed = as_printed && !name->isEmpty();  // the default value is printed "@"
    }
    as_printed = skip_blanks() && as_printed;
    if (pos == line.size() || line[pos] != QLatin1Char('=')) Invalid();
    ++pos;
    as_printed = skip_blanks() && as_printed;
    const QStringView data = QStringView(line).mid(pos);
    if (data.startsWith(QLatin1Char('"'))) {
      const auto text = ReadQuoted(line, pos);
      if (!text || !QStringView(line).mid(pos).trimmed().isEmpty()) Invalid();
      value.text = *text;
      as_printed = as_printed && pos == line.size();
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      const QStringView digits = data.mid(6).trimmed();
      if (!IsHexDigits(digits, 8)) Invalid();
      value.notation = Notation::kDword;
      value.dword = digits.toUInt(nullptr, 16);
      as_printed = as_printed && data.startsWith(QLatin1String("dword:")) && data.size() == 14 &&
                   std::none_of(digits.begin(), digits.end(), [](QChar c) {
                     return c >= QLatin1Char('A') && c <= QLatin1Char('F');
                   });
    } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      as_printed = false;
      value.source = line;  // a hex list may go on over further lines, each added to it
      value.notation = Notation::kHex;
      qsizetype list_start = 0;
      if (data.mid(3).startsWith(QLatin1Char(':'))) {
        list_start = 4;
      } else if (data.mid(3).startsWith(QLatin1Char('('))) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        const QStringView type = close < 0 ? QStringView() : data.mid(4, close - 4);
        if (!IsHexDigits(type, 8)) Invalid();
        value.hex_type = type.toLongLong(nullptr, 16);
        list_start = close + 2;
      } else {
        Invalid();
      }
      HexList(data.mid(list_start), value);
    } else {
      Invalid();
    }
    if (!as_printed && value.source.isEmpty()) value.source = line;
    return value;
  }

  // Bytes "01,02,..." whose lines end with a backslash while the list goes on.
  void HexList(QStringView fragment, HiveValue& value) {
    QString continued;  // the line that `fragment` views once the list has gone on
    for (;;) {
      fragment = fragment.trimmed();
      const bool more = fragment.endsWith(QLatin1Char('\\'));
      if (more) fragment.chop(1);
      const QList<QStringView> bytes = fragment.split(QLatin1Char(','));
      for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QStringView byte = bytes[i].trimmed();
        if (byte.isEmpty() && i == bytes.size() - 1) break;  // "01,02," before a line end
        if (!IsHexDigits(byte, 2)) Invalid();
        value.bytes.append(char(byte.toUInt(nullptr, 16)));
      }
      if (!more) return;
      if (!NextLine(continued)) Invalid();
      value.source += QLatin1Char('\n') + continued;
      fragment = continued;
    }
  }

  const QByteArray& text_;
  QString file_name_;
  QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
  qsizetype position_ = 0;
  int line_number_ = 0;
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
  return Parser(text, file_name).Run();
}

QByteArray PrintHive(const Hive& hive) {
  QStringList lines{kSignature};
  for (const HiveKey& key : hive.keys) {
    lines += key.before;
    lines.append(key.source.isEmpty() ? HeaderLine(key.path) : key.source);
    for (const HiveValue& value : key.values) {
      lines += value.before;
      if (value.source.isEmpty())
        lines += EntryLines(value);
      else
        lines.append(value.source);
    }
  }
  lines += hive.trailer;
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace platform::registry
