/*
 * Finds the user's ~/.wvdialrc, reads it and replaces it whole. Reading and replacing both look at
 * the name itself with lstat first, so a symbolic link is noticed before it is followed: reading
 * goes through it and says so in is_link, replacing refuses it. System errors leave as
 * platform::Error with the path and the system's own reason.
 */
#include "tuner/core/dialers/wvdialrc_file.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/posix/atomic_file.h"
#include "platform/posix/regular_file.h"

namespace tuner::dialers {
namespace {

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void Unreadable(const QString& path, int error) {
  throw platform::Error(QStringLiteral("Файл %1 не читается: %2").arg(path, Reason(error)));
}

}  // namespace

QString WvdialrcPath() {
  // QDir::homePath() stands in only when HOME is not set.
  const QString home = qEnvironmentVariable("HOME", QDir::homePath());
  return QDir(home).filePath(QStringLiteral(".wvdialrc"));
}

WvdialrcFile ReadWvdialrc(const QString& path) {
  WvdialrcFile file;
  struct stat link {};
  if (::lstat(QFile::encodeName(path).constData(), &link) != 0) {
    // No such name: the result keeps exists false and an empty text, which the section editor
    // takes as a new file.
    if (errno == ENOENT) return file;
    Unreadable(path, errno);
  }
  file.is_link = S_ISLNK(link.st_mode);
  // Without blocking: a FIFO put at the name must not hang the program.
  platform::posix::FileContent content = platform::posix::ReadRegularFile(path);
  if (content.error == ENOENT && file.is_link) return file;  // a link to nothing: no file yet
  if (content.error == platform::posix::kNotRegularFile)
    throw platform::Error(QStringLiteral("%1 — не обычный файл").arg(path));
  if (content.error != 0) Unreadable(path, content.error);
  file.exists = true;
  file.text = std::move(content.bytes);
  return file;
}

void ReplaceWvdialrc(const QString& path, const QByteArray& text) {
  struct stat st {};
  // A failed lstat is passed over: a missing file has no mode or link to respect, and other
  // trouble with the path is left to ReplaceFile.
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
    if (S_ISLNK(st.st_mode))
      throw platform::Error(
          QStringLiteral("%1 — символическая ссылка, а dial меняет только сам файл: замените "
                         "ссылку файлом или впишите раздел в файл сами")
              .arg(path));
    // Root could write it anyway: a file made read-only says "leave me alone" to everyone.
    if ((st.st_mode & 0222) == 0)
      throw platform::Error(QStringLiteral("Файл %1 только для чтения").arg(path));
  }
  if (const int error = platform::posix::ReplaceFile(path, text, {.mode = 0600, .keep_mode = true}))
    throw platform::Error(QStringLiteral("Файл %1 не записан: %2").arg(path, Reason(error)));
}

}  // namespace tuner::dialers
