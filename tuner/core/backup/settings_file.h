// The settings file: every setting of the identified firmware, as text a person can read and a
// terminal program could replay. UTF-8, one line each, lines ending in LF:
//
//   ; Ovrelin v 5.20: настройки модема
//   ; Модель: Zentrik KTRV2
//   ; Серия: KTRV2
//   ; Микропрограмма: 33a
//   ; Порт: COM3
//   ; Сохранено: 2026-05-01 12:00:00
//   ; Сигнал "Линия занята"
//   ATS203=040S204=070S205=030S206=045S207=004
//   ; Дополнительно
//   ; не сохранена: модем не ответил
//   ...
//   ; Строка инициализации выбранного модема, восстанавливается только по согласию пользователя
//   ; USERINIT=S7=60
//   ; Конец файла настроек
//
// Lines starting with ';' are comments; the header's are read by their names, the rest skipped.
// Every other line is one command that a group's "Записать" sends, under a comment with the
// group's caption. The init string is a comment too, so that a replay does not send it. The last
// line tells that the file is whole.
//
// A file is outside input: reading refuses, with the line and the reason, anything that is not
// exactly such a file, so that nothing but a group's own command can reach the modem.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/error.h"
#include "tuner/core/groups/setting_group.h"

namespace tuner {

struct SettingsFileGroup {
  SettingGroup group;
  QList<QByteArray> lines;  // the commands; none when the group was not saved
  QString not_saved;        // why it was not saved; written, never read back

  bool operator==(const SettingsFileGroup&) const = default;
};

struct SettingsFile {
  QString model;                    // the chosen modem's "Model"; empty: not written
  QString series;                   // series code as identified ("KTRV2"); empty: not identified
  QString firmware;                 // firmware version code ("33a"); empty: not identified
  QString port;                     // "COM3"; empty: not written
  QString saved_at;                 // when it was saved, as text; empty: not written
  QList<SettingsFileGroup> groups;  // in tab order
  std::optional<QString> init_string;

  bool operator==(const SettingsFile&) const = default;
  // The group's lines; none when the file has none for it.
  QList<QByteArray> LinesOf(SettingGroup group) const;
};

// The longest file read: ours are well under a kilobyte.
inline constexpr qsizetype kMaxSettingsFileSize = 64 * 1024;
// What a modem's command buffer holds after "AT": a command line sent to the modem, and so every
// command line of the file, must fit.
inline constexpr qsizetype kModemCommandBuffer = 40;

// The file's text. Texts from elsewhere (model, reasons) go into comments with every control
// character as a blank; the init string must hold none (the backup does not save such a one).
QByteArray SettingsFileText(const SettingsFile& file);

// A refused file: the line (counted from 1) and why.
class SettingsFileError : public platform::Error {
 public:
  SettingsFileError(int line, const QString& reason);
  int Line() const { return line_; }
  const QString& Reason() const { return reason_; }

 private:
  int line_;
  QString reason_;
};

// Reads a whole file, its groups in tab order with their lines as they stand. Throws
// SettingsFileError at the first thing that makes it not one of ours: a missing or damaged
// header or end, a control character, a text that is not UTF-8, a command that no group sends or
// whose values lie outside the group's range, a line too long for the modem's command buffer, a
// group or a setting twice, a group or a register name that the firmware named in the header
// does not have.
SettingsFile ParseSettingsFile(const QByteArray& bytes);

}  // namespace tuner
