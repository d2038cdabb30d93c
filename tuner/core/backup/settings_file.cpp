/*
 * Turns a SettingsFile into text and reads such text back strictly. SettingsFileText writes the
 * signature, the header, the groups and the end line; ParseSettingsFile splits the bytes into
 * lines, passes them in order to one FileReader and collects the result with Finish. The reader
 * remembers on which line each header value and setting was seen, which gives it both the
 * duplicate checks and the rule that series and firmware come before the commands. A refusal is
 * thrown as SettingsFileError with the line number, so a caller gets a whole file or none.
 */
#include "tuner/core/backup/settings_file.h"

#include <QStringDecoder>
#include <QStringList>
#include <map>

#include "product_config.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/groups/group_rules.h"

namespace tuner {
namespace {

// The writer and the reader share these texts. A changed signature, series, firmware or end text
// makes files saved earlier unreadable, while a changed model or port key makes their value pass
// silently as an ordinary comment.
const QString kSignaturePrefix = QStringLiteral("; Ovrelin v ");
const QString kSignatureSuffix = QStringLiteral(": настройки модема");
const QString kModelKey = QStringLiteral("; Модель: ");
const QString kSeriesKey = QStringLiteral("; Серия: ");
const QString kFirmwareKey = QStringLiteral("; Микропрограмма: ");
const QString kPortKey = QStringLiteral("; Порт: ");
const QString kSavedKey = QStringLiteral("; Сохранено: ");
const QString kInitStringComment = QStringLiteral(
    "; Строка инициализации выбранного модема, восстанавливается только по согласию "
    "пользователя");
const QString kInitStringKey = QStringLiteral("; USERINIT=");
const QString kNotSavedPrefix = QStringLiteral("; не сохранена: ");
const QString kEndLine = QStringLiteral("; Конец файла настроек");
// Series and firmware of a modem that identification did not recognise.
const QString kNotIdentified = QStringLiteral("не определена");

// A text from elsewhere on one comment line: control characters become blanks.
QString OnOneLine(QString text) {
  // A line feed inside a model name or a reason would otherwise end the comment and let the rest
  // stand as a line of its own: "A\nATZ" becomes "A ATZ" and stays behind its semicolon.
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
  return text;
}

QString OrNotIdentified(const QString& code) { return code.isEmpty() ? kNotIdentified : code; }

// Reads the file line by line; each refusal names the line at hand.
class FileReader {
 public:
  void Take(int number, QByteArray line);
  SettingsFile Finish(int next_line);

 private:
  [[noreturn]] void Refuse(const QString& reason) const {
    throw SettingsFileError(number_, reason);
  }
  QString Decoded(QByteArray& line) const;
  void TakeComment(const QString& text);
  void TakeCommand(const QByteArray& line, const QString& text);
  // A header value, once.
  void TakeValue(std::optional<int>& seen_at, const QString& key, QString& target,
                 const QString& value);
  void TakeCode(std::optional<int>& seen_at, const QString& key, QString& target,
                const QString& value, bool series);
  void CheckSeriesAndFirmware() const;

  // The line at hand, counted from 1. Take sets it before any check, since Refuse reports it.
  int number_ = 0;
  bool end_seen_ = false;
  SettingsFile file_;
  // For this and the fields below, the line where the header value was read; no value means it has
  // not been seen. The text itself cannot tell this, as a value may be present and empty.
  std::optional<int> model_at_;
  std::optional<int> series_at_;
  std::optional<int> firmware_at_;
  std::optional<int> port_at_;
  std::optional<int> saved_at_;
  std::optional<int> init_string_at_;
  std::map<QByteArray, int> settings_at_;  // "ATS203", "AT+MS" … -> line
  // Accepted commands by group, in file order within each group.
  std::map<SettingGroup, QList<QByteArray>> lines_;
};

void FileReader::Take(int number, QByteArray line) {
  number_ = number;
  // Must come first: it also strips the carriage return from line, which TakeCommand later stores
  // and checks as bytes.
  const QString text = Decoded(line);
  if (number == 1) {
    // The size test demands at least one character between prefix and suffix, so a signature
    // without a version is refused.
    if (!text.startsWith(kSignaturePrefix) || !text.endsWith(kSignatureSuffix) ||
        text.size() <= kSignaturePrefix.size() + kSignatureSuffix.size())
      Refuse(QStringLiteral("это не файл настроек Ovrelin: первая строка не «%1…%2»")
                 .arg(kSignaturePrefix, kSignatureSuffix));
    return;
  }
  // Tested before end_seen_, so blank lines are accepted even after the end line.
  if (text.isEmpty()) return;
  if (end_seen_) Refuse(QStringLiteral("строка после конца файла"));
  // The end line also starts with a semicolon, so it has to be recognised before the general
  // comment branch. The header is required here too, for a file that has no commands.
  if (text == kEndLine) {
    if (!series_at_ || !firmware_at_)
      Refuse(QStringLiteral("в заголовке нет строк «%1…» и «%2…»").arg(kSeriesKey, kFirmwareKey));
    end_seen_ = true;
  } else if (text.startsWith(u';')) {
    TakeComment(text);
  } else {
    TakeCommand(line, text);
  }
}

QString FileReader::Decoded(QByteArray& line) const {
  // Just one carriage return is taken off; a second one before the line feed is refused by the
  // loop below.
  if (line.endsWith('\r')) line.chop(1);  // a line end written as CR LF
  for (const char c : line) {
    // Where char is signed, a UTF-8 byte such as 0xD0 would be negative without this cast and
    // would be refused as a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) Refuse(QStringLiteral("знак NUL внутри строки"));
    if (byte == '\r') Refuse(QStringLiteral("возврат каретки внутри строки"));
    if (byte < 0x20 || byte == 0x7f)
      Refuse(
          QStringLiteral("управляющий знак 0x%1 внутри строки").arg(byte, 2, 16, QLatin1Char('0')));
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The conversion to QString is what runs the decoder, so hasError has a meaning only after it.
  const QString text = decoder(line);
  if (decoder.hasError()) Refuse(QStringLiteral("строка не в кодировке UTF-8"));
  return text;
}

// Picks out the header values and the init string by their prefixes. Any other comment, such as a
// group's caption or the reason it was not saved, matches no branch and is dropped.
void FileReader::TakeComment(const QString& text) {
  if (text.startsWith(kModelKey)) {
    TakeValue(model_at_, kModelKey, file_.model, text.mid(kModelKey.size()));
  } else if (text.startsWith(kSeriesKey)) {
    TakeCode(series_at_, kSeriesKey, file_.series, text.mid(kSeriesKey.size()), true);
  } else if (text.startsWith(kFirmwareKey)) {
    TakeCode(firmware_at_, kFirmwareKey, file_.firmware, text.mid(kFirmwareKey.size()), false);
  } else if (text.startsWith(kPortKey)) {
    TakeValue(port_at_, kPortKey, file_.port, text.mid(kPortKey.size()));
  } else if (text.startsWith(kSavedKey)) {
    TakeValue(saved_at_, kSavedKey, file_.saved_at, text.mid(kSavedKey.size()));
  } else if (text.startsWith(kInitStringKey)) {
    // Read through a local because the target is optional: "; USERINIT=" with nothing after it
    // gives an init string that is present but empty, unlike a file without that line.
    QString init_string;
    TakeValue(init_string_at_, kInitStringKey, init_string, text.mid(kInitStringKey.size()));
    file_.init_string = init_string;
  }
}

void FileReader::TakeValue(std::optional<int>& seen_at, const QString& key, QString& target,
                           const QString& value) {
  if (seen_at) Refuse(QStringLiteral("«%1…» уже есть в строке %2").arg(key).arg(*seen_at));
  seen_at = number_;
  target = value;
}

void FileReader::TakeCode(std::optional<int>& seen_at, const QString& key, QString& target,
                          const QString& value, bool series) {
  // Commands are checked against the header's firmware as they are read, so the header may not
  // change afterwards. TakeCommand lets none in before both codes were seen, so such a line is
  // also a repeat; testing here first names the order as the reason.
  if (!settings_at_.empty())
    Refuse(QStringLiteral("«%1…» после первой команды: заголовок стоит перед ними").arg(key));
  // The words for an unidentified modem become an empty code, the reverse of OrNotIdentified when
  // writing.
  TakeValue(seen_at, key, target, value == kNotIdentified ? QString() : value);
  if (!target.isEmpty()) {
    bool known = false;
    // Looks at one column of the table only; whether the two codes belong together is checked
    // separately.
    for (const IdRow& row : IdentificationTable())
      known = known || (series ? row.modem : row.version) == target;
    if (!known)
      Refuse(series ? QStringLiteral("серия «%1» неизвестна тюнеру").arg(target)
                    : QStringLiteral("микропрограмма «%1» неизвестна тюнеру").arg(target));
  }
  // Series and firmware may come in either order, so the check runs when the second of them
  // arrives.
  if (series_at_ && firmware_at_) CheckSeriesAndFirmware();
}

void FileReader::CheckSeriesAndFirmware() const {
  // Both codes are known or neither is: series KTRV2 beside an unidentified firmware is refused.
  if (file_.series.isEmpty() != file_.firmware.isEmpty())
    Refuse(QStringLiteral("серия и микропрограмма определяются вместе: одна из них «%1», "
                          "другая нет")
               .arg(kNotIdentified));
  if (file_.series.isEmpty()) return;
  // Each code may be in the table by itself and still belong to different modems, so one row must
  // hold both.
  for (const IdRow& row : IdentificationTable())
    if (row.modem == file_.series && row.version == file_.firmware) return;
  Refuse(QStringLiteral("у серии %1 нет микропрограммы %2").arg(file_.series, file_.firmware));
}

void FileReader::TakeCommand(const QByteArray& line, const QString& text) {
  if (!line.startsWith("AT")) Refuse(QStringLiteral("не команда AT… и не комментарий"));
  if (!series_at_ || !firmware_at_)
    Refuse(QStringLiteral("команда перед строками заголовка «%1…» и «%2…»")
               .arg(kSeriesKey, kFirmwareKey));
  // Counts bytes without the leading "AT": a line of 42 bytes has 40 after it and fits, one of 43
  // is refused.
  if (line.size() - 2 > kModemCommandBuffer)
    Refuse(QStringLiteral("команда не входит в буфер команд модема: %1 знаков после AT, а он "
                          "вмещает %2")
               .arg(line.size() - 2)
               .arg(kModemCommandBuffer));
  const std::optional<SettingGroup> group = GroupOfLine(line);
  if (!group)
    Refuse(QStringLiteral("команда «%1» не задаёт ни одной группы настроек: из файла она не "
                          "отправляется")
               .arg(text));
  // Has to precede RulesOf below, whose result is used without a check.
  if (!GroupsOnFirmware(file_.firmware).contains(*group))
    Refuse(QStringLiteral("группы «%1» нет у микропрограммы «%2», названной в заголовке")
               .arg(GroupCaption(*group), OrNotIdentified(file_.firmware)));
  // The key is the text before the first equals sign: "ATS203=040S204=070" is remembered as
  // "ATS203", so a second line starting "ATS203=" is refused whatever its values.
  const QByteArray setting = line.left(line.indexOf('='));
  if (const auto seen = settings_at_.find(setting); seen != settings_at_.end())
    Refuse(QStringLiteral("%1 уже задана в строке %2")
               .arg(QString::fromLatin1(setting.mid(2)))
               .arg(seen->second));
  try {
    // The group's rules know nothing of line numbers, so their error is thrown again through
    // Refuse, which adds the number.
    RulesOf(*group, file_.firmware)->CheckLine(line);
  } catch (const platform::Error& error) {
    Refuse(error.Message());
  }
  // Recorded only after every check has passed; a filled map therefore means that a command was
  // accepted, which TakeCode relies on.
  settings_at_[setting] = number_;
  lines_[*group] << line;
}

// next_line is one past the last line, the place where the missing end line would have stood.
SettingsFile FileReader::Finish(int next_line) {
  if (!end_seen_)
    throw SettingsFileError(
        next_line, QStringLiteral("файл обрывается: нет последней строки «%1»").arg(kEndLine));
  // Walking SettingGroups() puts the groups in tab order whatever their order in the file. A group
  // without commands gets no entry, so a backup with unsaved groups does not read back equal to
  // what was written.
  for (SettingGroup group : SettingGroups())
    if (const auto found = lines_.find(group); found != lines_.end())
      file_.groups << SettingsFileGroup{group, found->second, {}};
  return file_;
}

}  // namespace

// Gives the same empty list for a group the file lacks and for one listed as not saved;
// PlanRestore treats both as not in the file.
QList<QByteArray> SettingsFile::LinesOf(SettingGroup group) const {
  for (const SettingsFileGroup& entry : groups)
    if (entry.group == group) return entry.lines;
  return {};
}

QByteArray SettingsFileText(const SettingsFile& file) {
  QStringList lines = {kSignaturePrefix + QString::fromUtf8(product::kVersion) + kSignatureSuffix};
  if (!file.model.isEmpty()) lines << kModelKey + OnOneLine(file.model);
  // Written even when unidentified, because the reader demands both lines, while the other header
  // values are left out when empty.
  lines << kSeriesKey + OrNotIdentified(file.series)
        << kFirmwareKey + OrNotIdentified(file.firmware);
  if (!file.port.isEmpty()) lines << kPortKey + OnOneLine(file.port);
  if (!file.saved_at.isEmpty()) lines << kSavedKey + OnOneLine(file.saved_at);
  for (const SettingsFileGroup& group : file.groups) {
    lines << QStringLiteral("; ") + GroupCaption(group.group);
    if (group.lines.isEmpty()) lines << kNotSavedPrefix + OnOneLine(group.not_saved);
    for (const QByteArray& line : group.lines) lines << QString::fromUtf8(line);
  }
  if (file.init_string)
    lines << kInitStringComment << kInitStringKey + OnOneLine(*file.init_string);
  lines << kEndLine;
  return (lines.join(u'\n') + u'\n').toUtf8();
}

// The number is filled in before the reason, so a percent sign and digit inside the reason are not
// taken for a place to fill.
SettingsFileError::SettingsFileError(int line, const QString& reason)
    : platform::Error(QStringLiteral("строка %1: %2").arg(line).arg(reason)),
      line_(line),
      reason_(reason) {}

SettingsFile ParseSettingsFile(const QByteArray& bytes) {
  if (bytes.isEmpty()) throw SettingsFileError(1, QStringLiteral("файл пуст"));
  if (bytes.size() > kMaxSettingsFileSize)
    throw SettingsFileError(1, QStringLiteral("файл больше %1 КиБ: это не файл настроек")
                                   .arg(kMaxSettingsFileSize / 1024));
  QList<QByteArray> lines = bytes.split('\n');
  if (bytes.endsWith('\n')) lines.removeLast();
  FileReader reader;
  for (qsizetype i = 0; i < lines.size(); ++i) reader.Take(static_cast<int>(i + 1), lines[i]);
  return reader.Finish(static_cast<int>(lines.size() + 1));
}

}  // namespace tuner
