// A file's bytes and mode, for tests that put a file in place and look at what became of it.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

// Writes `bytes` as the whole file and, with `mode`, gives it that mode; ends the test program
// when it cannot, as nothing after it would mean anything.
inline void PutFile(const QString& path, const QByteArray& bytes, int mode = -1) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  file.close();
  if (mode >= 0 && ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
    qFatal("cannot change the mode of %s", qPrintable(path));
}

// The whole file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits of what is at `path` (a link itself, not what it points to); -1 for none.
inline int FileMode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace test_support
