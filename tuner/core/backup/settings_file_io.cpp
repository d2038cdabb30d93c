/*
 * Moves a settings file's bytes between disk and memory without looking at their format, and turns
 * system errors into platform::Error with a message that names the path.
 */
#include "tuner/core/backup/settings_file_io.h"

#include <QFile>
#include <cstring>

#include "platform/error.h"
#include "platform/posix/atomic_file.h"
#include "tuner/core/backup/settings_file.h"

namespace tuner {

QByteArray ReadSettingsFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw platform::Error(QStringLiteral("Файл %1 не читается: %2").arg(path, file.errorString()));
  QByteArray bytes = file.read(kMaxSettingsFileSize + 1);
  // A failed read can return few bytes or none, so the error state is what tells it from a short
  // or empty file.
  if (file.error() != QFileDevice::NoError)
    throw platform::Error(QStringLiteral("Файл %1 не читается: %2").arg(path, file.errorString()));
  return bytes;
}

void WriteSettingsFileAtomically(const QString& path, const QByteArray& text) {
  // The result is an error number, with 0 for success, and strerror supplies the text.
  if (const int error = platform::posix::ReplaceFile(path, text, {.mode = 0600}); error != 0)
    throw platform::Error(QStringLiteral("Файл настроек %1 не записан: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace tuner
