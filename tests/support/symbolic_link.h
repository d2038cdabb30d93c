// Symbolic links as the tests make and read them: the target as written, never resolved.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

// The target of the link at `path`, as written; empty when it is no link.
inline QString LinkTarget(const QString& path) {
  char target[4096];
  const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
  return length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
}

// Makes `path` a link to `target`; false when it cannot.
inline bool MakeLink(const QString& target, const QString& path) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace test_support
