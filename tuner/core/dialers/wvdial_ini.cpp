#include "tuner/core/dialers/wvdial_ini.h"

#include <QByteArrayView>

#include "platform/error.h"

namespace tuner::dialers {
namespace {

using Kind = IniStatement::Kind;

constexpr QByteArrayView kLineBreaks = "\r\n";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

// One word as wvdial's reader takes it from `from`: up to the first of `separators` that no
// backslash escapes, outside braces and outside a quote that opens the word. wvdial never ends a
// word that opens with a quote, even where the quote closes.
struct Word {
  qsizetype end = 0;
  enum class Open { kNothing, kBrace, kStrayBrace, kQuote, kBackslash } open = Open::kNothing;
};

Word ScanWord(QByteArrayView text, qsizetype from, QByteArrayView separators) {
  bool escaped = false, continued = false;
  const bool quoted = from < text.size() && text[from] == '"';
  int braces = 0;
  qsizetype i = quoted ? from + 1 : from;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    continued = false;
    if (escaped) {
      if (c == '\n')
        continued = true;  // the escape still holds the next byte
      else
        escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else {
      if (braces == 0) {
        if (quoted && c == '"') {
          ++i;
          break;
        }
        if (!quoted && separators.contains(c)) break;
      }
      if (!quoted && c == '{') ++braces;
      if (!quoted && c == '}') --braces;
    }
  }
  Word word{i};
  if (quoted)
    word.open = Word::Open::kQuote;
  else if (braces > 0)
    word.open = Word::Open::kBrace;
  else if (braces < 0)
    word.open = Word::Open::kStrayBrace;
  else if (escaped || continued)
    word.open = Word::Open::kBackslash;
  return word;
}

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// C's backslash escapes, as wvdial decodes a name: \n and its kin, \xHH, octal from \0 to \3, and
// any other escaped byte as itself.
QByteArray WithoutBackslashes(QByteArrayView text) {
  static constexpr QByteArrayView kLetters = "abfnrtv";
  static constexpr QByteArrayView kControls = "\a\b\f\n\r\t\v";
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c >= '0' && c <= '3') {
      int value = c - '0';
      for (int digits = 0;
           digits < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++digits)
        value = value * 8 + (text[++i] - '0');
      out += char(value);
    } else if (c == 'x' && i + 1 < text.size() && FromHex(text[i + 1]) >= 0) {
      int value = FromHex(text[++i]);
      if (i + 1 < text.size() && FromHex(text[i + 1]) >= 0) value = value * 16 + FromHex(text[++i]);
      out += char(value);
    } else if (c == 'x') {
      out += "\\x";
    } else if (const qsizetype letter = kLetters.indexOf(c); letter >= 0) {
      out += kControls[letter];
    } else {
      out += c;
    }
  }
  return out;
}

// A name as wvdial decodes it: braces around it dropped; quotes around it dropped and its escapes
// decoded; escapes decoded.
QByteArray Unescaped(QByteArrayView name) {
  if (name.size() >= 2 && name.front() == '{' && name.back() == '}')
    return name.sliced(1, name.size() - 2).toByteArray();
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    return WithoutBackslashes(name.sliced(1, name.size() - 2));
  return WithoutBackslashes(name);
}

IniStatement Classify(QByteArrayView word) {
  IniStatement statement;
  const QByteArrayView trimmed = Trimmed(word);
  if (trimmed.isEmpty()) {
    statement.kind = Kind::kBlank;
  } else if (trimmed.front() == '#') {
    statement.kind = Kind::kComment;
  } else if (trimmed.front() == '[' && trimmed.back() == ']') {
    statement.kind = Kind::kSection;
    statement.name = Unescaped(Trimmed(trimmed.sliced(1, trimmed.size() - 2)));
  } else {
    // The name runs to the first '=' outside braces and escapes; the blanks before the statement
    // belong to it, the '='s before the name do not.
    const QByteArrayView line = word.first(trimmed.data() + trimmed.size() - word.data());
    qsizetype from = 0;
    while (from < line.size() && line[from] == '=') ++from;
    const Word name = ScanWord(line, from, "=");
    statement.kind = Kind::kIgnored;
    if (from < line.size() && name.open == Word::Open::kNothing && name.end < line.size()) {
      statement.name = Unescaped(Trimmed(line.sliced(from, name.end - from)));
      if (!statement.name.isEmpty()) statement.kind = Kind::kKey;
    }
  }
  return statement;
}

QString OpenText(Word::Open open, int line) {
  switch (open) {
    case Word::Open::kBrace:
      return QStringLiteral("строка %1: фигурная скобка «{» не закрыта до конца файла").arg(line);
    case Word::Open::kStrayBrace:
      return QStringLiteral("строка %1: скобка «}» без открывающей «{»").arg(line);
    case Word::Open::kQuote:
      return QStringLiteral("строка %1 начинается с кавычки, а такую строку wvdial не читает")
          .arg(line);
    case Word::Open::kBackslash:
      return QStringLiteral("строка %1: обратная косая черта «\\» переносит её за конец файла")
          .arg(line);
    case Word::Open::kNothing:
      break;
  }
  return {};
}

}  // namespace

bool SameIniName(const QByteArray& a, const QByteArray& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::vector<IniStatement> ReadIniStatements(const QByteArray& text) {
  if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
    throw platform::Error(QStringLiteral("строка %1: нулевой байт, а это не текст")
                              .arg(text.first(nul).count('\n') + 1));
  // wvdial's reader ends the last line for it.
  const QByteArray ended = text.endsWith('\n') ? text : text + '\n';
  const QByteArrayView stream(ended);
  std::vector<IniStatement> statements;
  int line = 1;
  for (qsizetype at = 0; at < text.size();) {
    IniStatement statement;
    qsizetype end;
    if (kLineBreaks.contains(stream[at])) {
      end = at;  // a blank line: its line break alone
    } else {
      const Word word = ScanWord(stream, at, kLineBreaks);
      if (word.open != Word::Open::kNothing) throw platform::Error(OpenText(word.open, line));
      statement = Classify(stream.sliced(at, word.end - at));
      end = word.end;
    }
    end += stream.sliced(end).startsWith("\r\n") ? 2 : 1;
    statement.begin = at;
    statement.end = std::min(end, text.size());
    statement.line = line;
    line += int(stream.sliced(at, statement.end - at).count('\n'));
    statements.push_back(statement);
    at = statement.end;
  }
  return statements;
}

}  // namespace tuner::dialers
