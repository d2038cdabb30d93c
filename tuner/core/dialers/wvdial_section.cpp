/*
 * Writes the tuner's section into a wvdial configuration text, or finds out whether it is there.
 * WithDialerSection() splits the text into statements, looks up the section header and then either
 * appends a whole section or copies the text statement by statement, replacing only the keys that
 * OwnedKeys() lists. Everything else is copied byte for byte, comments and foreign keys included.
 * The functions work on text in memory and report refusals by exception, so a failed call leaves
 * the caller's text as it was.
 */
#include "tuner/core/dialers/wvdial_section.h"

#include <QFile>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "tuner/core/dialers/init_command.h"
#include "tuner/core/dialers/wvdial_ini.h"

namespace tuner::dialers {
namespace {

using Kind = IniStatement::Kind;

// A key the tuner owns in its section; an empty value has no line.
struct OwnedKey {
  QByteArray name;
  QByteArray value;
};

// `value` as wvdial will read it back, or why it would not be.
QByteArray Checked(const QByteArray& value, const QString& what) {
  const auto refuse = [&](const QString& why) {
    throw platform::Error(QStringLiteral("%1 нельзя передать wvdial: %2").arg(what, why));
  };
  if (const auto control = ControlCharacter(value))
    refuse(QStringLiteral("управляющий символ (код %1) закончил бы строку").arg(*control));
  if (value.contains('\\'))
    refuse(QStringLiteral("обратную косую черту «\\» он читает как перенос на следующую строку"));
  if (value.contains('{') || value.contains('}'))
    refuse(QStringLiteral("фигурные скобки «{}» он читает как значение на несколько строк"));
  return value;
}

QByteArray Device(const QString& device) {
  const QString what = QStringLiteral("Устройство «%1»").arg(device);
  // Leading or trailing blanks would make wvdial open another device name than the chosen one, so
  // they are refused, not trimmed.
  if (device.trimmed() != device)
    throw platform::Error(
        QStringLiteral("%1 нельзя передать wvdial: пробелы по краям он отбросит").arg(what));
  return Checked(QFile::encodeName(device), what);
}

// The order here is the order of the lines in a new section and of missing keys added to an
// existing one. An empty init string gives Init9 an empty value, which also removes an existing
// Init9 line.
std::vector<OwnedKey> OwnedKeys(const DialerSettings& settings) {
  return {{"Modem", Device(settings.device)},
          {"Baud", QByteArray::number(kDialerBaud)},
          {"Init9",
           settings.init_string.isEmpty()
               ? QByteArray()
               : Checked(InitCommand(settings.init_string), InitStringName(settings.init_string))}};
}

// The header of the section among `statements`; nullopt when there is none.
std::optional<size_t> SectionHeader(const std::vector<IniStatement>& statements) {
  std::optional<size_t> header;
  for (size_t i = 0; i < statements.size(); ++i) {
    const IniStatement& statement = statements[i];
    if (statement.kind != Kind::kSection || !SameIniName(statement.name, kDialerSectionName))
      continue;
    // The names are already equal apart from ASCII case here, so this catches a header that
    // differs only in case.
    if (statement.name != kDialerSectionName)
      throw platform::Error(
          QStringLiteral("строка %1: раздел [%2] для wvdial тот же, что [%3], но назван иначе; "
                         "назовите его точно [%3] или переименуйте")
              .arg(statement.line)
              .arg(QString::fromUtf8(statement.name), QString::fromUtf8(kDialerSectionName)));
    // With two such sections there would be no telling which one to edit, so the search goes on
    // after the first match to find a second.
    if (header)
      throw platform::Error(
          QStringLiteral("раздел [%1] встречается дважды, в строках %2 и %3, а wvdial сложил бы "
                         "их в один; оставьте один из них")
              .arg(QString::fromUtf8(kDialerSectionName))
              .arg(statements[*header].line)
              .arg(statement.line));
    header = i;
  }
  return header;
}

// The line break that ends `bytes`: CR LF, LF, CR, or none.
QByteArray LineEndOf(const QByteArray& bytes) {
  if (bytes.endsWith("\r\n")) return "\r\n";
  if (bytes.endsWith('\n')) return "\n";
  if (bytes.endsWith('\r')) return "\r";
  return {};
}

// How the text's lines end, from its first line: LF unless it is CR LF.
QByteArray TextLineEnd(const QByteArray& text) {
  // The lf > 0 test keeps the look-back inside the text when it starts with a line feed. A text
  // without any line feed gets LF.
  const qsizetype lf = text.indexOf('\n');
  return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

QByteArray KeyLine(const OwnedKey& key) { return key.name + " = " + key.value; }

}  // namespace

QByteArray DialerSectionText(const DialerSettings& settings, const QByteArray& line_end) {
  QByteArray text = '[' + kDialerSectionName + ']' + line_end;
  for (const OwnedKey& key : OwnedKeys(settings))
    if (!key.value.isEmpty()) text += KeyLine(key) + line_end;
  return text;
}

QByteArray WithDialerSection(const QByteArray& text, const DialerSettings& settings) {
  const std::vector<IniStatement> statements = ReadIniStatements(text);
  const std::optional<size_t> header = SectionHeader(statements);
  const std::vector<OwnedKey> keys = OwnedKeys(settings);
  const QByteArray line_end = TextLineEnd(text);
  const auto bytes_of = [&](const IniStatement& s) {
    return text.sliced(s.begin, s.end - s.begin);
  };

  if (!header) {
    QByteArray out = text;
    // An unfinished last line is ended first, or the header would be glued to it; the next line
    // then adds a blank line unless the text already ends in one. An empty text gets neither. A
    // non-empty text has at least one statement, so back() is valid.
    if (!out.isEmpty() && LineEndOf(out).isEmpty()) out += line_end;
    if (!out.isEmpty() && statements.back().kind != Kind::kBlank) out += line_end;
    return out + DialerSectionText(settings, line_end);
  }

  // The section runs to the next header; what is missing goes after its last key.
  size_t section_end = *header + 1;
  while (section_end < statements.size() && statements[section_end].kind != Kind::kSection)
    ++section_end;
  // Starting from the header makes a section without keys receive the missing ones right below its
  // header.
  size_t last_key = *header;
  const auto owned = [&](const IniStatement& s) -> std::optional<size_t> {
    if (s.kind != Kind::kKey) return std::nullopt;
    for (size_t k = 0; k < keys.size(); ++k)
      if (SameIniName(s.name, keys[k].name)) return k;
    return std::nullopt;
  };
  std::vector<int> present(keys.size(), 0);
  for (size_t i = *header + 1; i < section_end; ++i) {
    if (statements[i].kind == Kind::kKey) last_key = i;
    if (const auto k = owned(statements[i])) ++present[*k];
  }

  QByteArray out;
  std::vector<int> written(keys.size(), 0);
  for (size_t i = 0; i < statements.size(); ++i) {
    const QByteArray bytes = bytes_of(statements[i]);
    // The bounds limit the replacement to this section: a key of the same name in another section
    // is copied unchanged.
    const auto k = i > *header && i < section_end ? owned(statements[i]) : std::nullopt;
    // The first line of an owned key is rewritten in place with its own line ending, and later
    // duplicates are dropped. With two Baud lines, the first gets the new speed and the second
    // disappears. A key whose value is empty loses all its lines in the section.
    if (!k)
      out += bytes;
    else if (written[*k]++ == 0 && !keys[*k].value.isEmpty())
      out += KeyLine(keys[*k]) + LineEndOf(bytes);
    // This runs once, after the section's last key has been copied, rewritten or dropped.
    if (i != last_key) continue;
    for (size_t m = 0; m < keys.size(); ++m) {
      if (present[m] || keys[m].value.isEmpty()) continue;
      // The last key or the header may be the end of a file without a final line break; the added
      // key needs a line of its own.
      if (LineEndOf(out).isEmpty()) out += line_end;
      out += KeyLine(keys[m]) + line_end;
    }
  }
  return out;
}

// Throws for a text that cannot be read or whose section header is duplicated or spelled in
// another case, so false means the section is absent.
bool HasDialerSection(const QByteArray& text) {
  return SectionHeader(ReadIniStatements(text)).has_value();
}

}  // namespace tuner::dialers
