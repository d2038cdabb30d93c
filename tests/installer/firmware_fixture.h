// Shared pieces of the installer tests: files in temporary folders, the working directory, the
// byte-by-byte key mixing written out plainly as the reference, and file seams that fail.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/file_error.h"
#include "installer/firmware/scramble_key.h"

namespace installer_test {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Deterministic bytes of any length.
inline QByteArray SampleBytes(qsizetype size, std::uint32_t seed = 1) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// The mixing exactly as the rule reads, one byte at a time.
inline QByteArray ReferenceMix(QByteArray bytes, const installer::ScrambleKey& key) {
  std::uint64_t value = key.start;
  for (char& c : bytes) {
    value += key.step;
    if (value > key.upper_bound) value = key.restart;
    c = static_cast<char>(static_cast<unsigned char>(c) ^ (value & 0xFF));
  }
  return bytes;
}

// Every entry under `folder`, recursively, with its size: to prove nothing else was touched.
inline QSet<QString> Snapshot(const QString& folder) {
  QSet<QString> out;
  QDir dir(folder);
  for (const QFileInfo& info :
       dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    out << QStringLiteral("%1:%2").arg(info.fileName()).arg(info.isDir() ? -1 : info.size());
    if (info.isDir() && !info.isSymLink())
      for (const QString& inner : Snapshot(info.filePath())) out << info.fileName() + '/' + inner;
  }
  return out;
}

// The immutable attribute binds root too, unlike permission bits (tests run as root in CI).
// Set() reports false where the file system or the sandbox does not allow it.
class ScopedImmutable {
 public:
  explicit ScopedImmutable(const QString& path) : path_(QFile::encodeName(path)) {}
  ~ScopedImmutable() {
    if (set_) Change(false);
  }
  bool Set() { return set_ = Change(true); }

 private:
  bool Change(bool on) {
    const int fd = ::open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }

  QByteArray path_;
  bool set_ = false;
};

// The real files, except that writing stops with `error` once `budget` bytes have been written
// in all files together, and opening or creating a file named `refuse_name` fails with `error`
// at once.
class FailingFileSystem : public installer::FileSystem {
 public:
  FailingFileSystem(qint64 budget, int error, const QString& refuse_name = {})
      : budget_(budget), error_(error), refuse_name_(refuse_name) {}

  std::unique_ptr<installer::InputFile> OpenRead(const QString& path) override {
    Refuse(path);
    return installer::RealFileSystem().OpenRead(path);
  }
  std::unique_ptr<installer::OutputFile> CreateReplacement(const QString& path) override {
    Refuse(path);
    return std::make_unique<Writer>(*this, installer::RealFileSystem().CreateReplacement(path));
  }

 private:
  class Writer : public installer::OutputFile {
   public:
    Writer(FailingFileSystem& owner, std::unique_ptr<installer::OutputFile> real)
        : owner_(owner), real_(std::move(real)) {}
    void Write(const char* data, std::size_t size) override {
      const qint64 allowed = std::min<qint64>(static_cast<qint64>(size), owner_.budget_);
      if (allowed > 0) real_->Write(data, static_cast<std::size_t>(allowed));
      owner_.budget_ -= allowed;
      if (allowed < static_cast<qint64>(size)) installer::ThrowFileError(owner_.error_);
    }
    void Commit() override { real_->Commit(); }

   private:
    FailingFileSystem& owner_;
    std::unique_ptr<installer::OutputFile> real_;
  };

  void Refuse(const QString& path) const {
    if (!refuse_name_.isEmpty() && QFileInfo(path).fileName() == refuse_name_)
      installer::ThrowFileError(error_);
  }

  qint64 budget_;
  int error_;
  QString refuse_name_;
};

// The names in `folder`, hidden ones included: a run that fails leaves no file of its own.
inline QStringList Names(const QString& folder) {
  QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  names.sort();
  return names;
}

}  // namespace installer_test
