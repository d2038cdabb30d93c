// Settings files on disk: reading one, and putting a backup in place so that it is never seen
// half-written and never replaces a better one.
//
// A name is outside input and may lead anywhere: only a regular file is read, and its opening
// never blocks, so a FIFO or a device at the name is refused at once instead of hanging the
// program or reading without end. A backup's target is checked before the modem is asked, so a
// name that cannot take the file costs no modem dialogue. Every message is the user's, in
// Russian, naming the file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "tuner/core/backup/settings_file.h"

namespace tuner {

// The bytes of the settings file `path`; throws platform::Error naming the file and why it
// cannot be read (no such file, a folder, a FIFO or a device, no right to read it), and
// SettingsFileError for a file larger than any settings file.
QByteArray ReadSettingsFileBytes(const QString& path);

// Throws platform::Error with the reason when a backup cannot go to `path`: no name, a folder, a
// FIFO, a device or a socket at the name, a folder that does not exist or takes no new file, an
// existing file that cannot be read or is something else than a settings file (an empty file is
// nothing to keep). A symbolic link at the name is replaced, never followed.
void CheckBackupTarget(const QString& path);

// What became of a backup's file.
struct BackupWrite {
  enum class Outcome {
    kWritten,    // in place of `path`
    kKept,       // the file there holds what the new one lacks (`missing`), and stays as it was
    kNoneSaved,  // no group was saved: nothing written, and a file there stays as it was
  };
  Outcome outcome = Outcome::kWritten;
  QStringList missing;  // the captions of the groups (and the init string) the old file holds
};

// Puts `file` in place of `path` unless it would be worse: a file there is replaced only when the
// new one holds every group (and the init string) that the old one holds. The new file is written
// beside its place and renamed over it when complete, with mode 0600 (it tells how the user's
// modem is set up); leftovers of a killed earlier save of the same name go first. Throws
// platform::Error naming the file when it cannot be written; the old file then stays.
BackupWrite WriteBackup(const QString& path, const SettingsFile& file);

// The user's words for it: "Настройки сохранены в файл …" and the like.
QString BackupWriteText(const QString& path, const BackupWrite& write);

}  // namespace tuner
