#include "platform/registry/hive_text.h"

#include <QStringDecoder>
#include <optional>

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
  QString text;
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == QLatin1Char('"')) {
      ++pos;
      return text;
    }
    if (c == QLatin1Char('\\')) {
      if (++pos == line.size()) return std::nullopt;
      if (line[pos] != QLatin1Char('\\') && line[pos] != QLatin1Char('"')) return std::nullopt;
    }
    text.append(line[pos]);
  }
  return std::nullopt;
}

QString Quote(QString text) {
  text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  text.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

class Parser {
 public:
  Parser(const QByteArray& text, const QString& file_name) : file_name_(file_name) {
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (bytes.isEmpty()) return;
    QList<QByteArray> raw = bytes.split('\n');
    if (raw.size() > 1 && raw.last().isEmpty()) raw.removeLast();  // the final line end
    for (QByteArray& line : raw) {
      // Every CR before the LF goes with the line end: a line kept as read must not end in one,
      // or once printed with LF it would read back as another line ("\r\r\n").
      while (line.endsWith('\r')) line.chop(1);
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      lines_.append(utf8(line));
      if (utf8.hasError()) Invalid(int(lines_.size()));
    }
  }

  Hive Run() {
    Hive hive;
    if (lines_.isEmpty()) return hive;
    if (lines_[0].trimmed() != kSignature) Invalid(1);
    HiveKey* key = nullptr;
    QStringList pending;  // comments and blank lines, kept for the next entry
    for (index_ = 1; index_ < lines_.size(); ++index_) {
      const QString& line = lines_[index_];
      const QString trimmed = line.trimmed();
      if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) {
        pending.append(line);
      } else if (trimmed.startsWith(QLatin1Char('['))) {
        const QStringList path = HeaderPath(trimmed);
        key = FindKey(hive, path);
        if (key) continue;  // a repeated header adds to the key it names; its trivia move on
        hive.keys.append(HiveKey{path, pending, line, {}});
        pending.clear();
        key = &hive.keys.last();
      } else if (key &&
                 (trimmed.startsWith(QLatin1Char('"')) || trimmed.startsWith(QLatin1Char('@')))) {
        HiveValue value = Entry();
        value.before = pending;
        pending.clear();
        if (const HiveValue* earlier = FindValue(*key, value.name)) {
          // As on import, the later entry of a name wins; the earlier one's comments stay.
          value.before = earlier->before + value.before;
          RemoveValue(*key, value.name);
        }
        key->values.append(value);
      } else {
        Invalid(index_ + 1);
      }
    }
    hive.trailer = pending;
    return hive;
  }

 private:
  [[noreturn]] void Invalid(int line_number) const {
    throw Error(QStringLiteral("Cannot read the registry file %1: line %2 is not valid")
                    .arg(file_name_)
                    .arg(line_number));
  }

  QStringList HeaderPath(const QString& header) const {
    if (!header.endsWith(QLatin1Char(']'))) Invalid(index_ + 1);
    const QString inner = header.mid(1, header.size() - 2);
    const qsizetype slash = inner.indexOf(QLatin1Char('\\'));
    if (inner.left(slash).compare(kRoot, Qt::CaseInsensitive) != 0) Invalid(index_ + 1);
    return slash < 0 ? QStringList() : SplitKeyPath(inner.mid(slash + 1));
  }

  // The entry that starts at the current line; a hex list may run on over further lines.
  HiveValue Entry() {
    const QString& line = lines_[index_];
    HiveValue value;
    value.source.append(line);
    qsizetype pos = 0;
    SkipBlanks(line, pos);
    if (line[pos] == QLatin1Char('@')) {
      ++pos;
    } else {
      const auto name = ReadQuoted(line, pos);
      if (!name) Invalid(index_ + 1);
      value.name = *name;
    }
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] != QLatin1Char('=')) Invalid(index_ + 1);
    ++pos;
    SkipBlanks(line, pos);
    const QStringView data = QStringView(line).mid(pos);
    if (data.startsWith(QLatin1Char('"'))) {
      const auto text = ReadQuoted(line, pos);
      if (!text || !QStringView(line).mid(pos).trimmed().isEmpty()) Invalid(index_ + 1);
      value.text = *text;
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      const QStringView digits = data.mid(6).trimmed();
      if (!IsHexDigits(digits, 8)) Invalid(index_ + 1);
      value.notation = Notation::kDword;
      value.dword = digits.toUInt(nullptr, 16);
    } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      value.notation = Notation::kHex;
      qsizetype list_start = 0;
      if (data.mid(3).startsWith(QLatin1Char(':'))) {
        list_start = 4;
      } else if (data.mid(3).startsWith(QLatin1Char('('))) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        const QStringView type = close < 0 ? QStringView() : data.mid(4, close - 4);
        if (!IsHexDigits(type, 8)) Invalid(index_ + 1);
        value.hex_type = type.toLongLong(nullptr, 16);
        list_start = close + 2;
      } else {
        Invalid(index_ + 1);
      }
      HexList(data.mid(list_start), value);
    } else {
      Invalid(index_ + 1);
    }
    return value;
  }

  // Bytes "01,02,..." whose lines end with a backslash while the list goes on.
  void HexList(QStringView fragment, HiveValue& value) {
    for (;;) {
      fragment = fragment.trimmed();
      const bool more = fragment.endsWith(QLatin1Char('\\'));
      if (more) fragment.chop(1);
      const QList<QStringView> bytes = fragment.split(QLatin1Char(','));
      for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QStringView byte = bytes[i].trimmed();
        if (byte.isEmpty() && i == bytes.size() - 1) break;  // "01,02," before a line end
        if (!IsHexDigits(byte, 2)) Invalid(index_ + 1);
        value.bytes.append(char(byte.toUInt(nullptr, 16)));
      }
      if (!more) return;
      if (++index_ == lines_.size()) Invalid(index_);
      value.source.append(lines_[index_]);
      fragment = lines_[index_];
    }
  }

  QString file_name_;
  QStringList lines_;
  qsizetype index_ = 0;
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
      lines += value.source.isEmpty() ? EntryLines(value) : value.source;
    }
  }
  lines += hive.trailer;
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace platform::registry
