// The hive on disk: reading it, telling whether it may be replaced, the writers' lock, and the
// atomic save.
//
// Readers take no lock: a save replaces the file by rename, so a reader sees the old hive or the
// new one, never a part of either. Writers lock "<hive>.lock" (never the hive, whose inode the
// rename replaces) around read, change and save, so that no change of another process is lost.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

#include "platform/posix/descriptor.h"

namespace platform::registry {

struct HiveBytes {
  enum class Status { kRead, kMissing, kDenied };
  Status status = Status::kMissing;
  QByteArray bytes;  // kRead only
};

// "Cannot read the registry file <path>: <reason>", the reason told by the errno `error` or
// posix::kNotRegularFile.
QString CannotReadMessage(const QString& path, int error);

// The file's content; kMissing when there is no file (or no folder), kDenied when the file may
// not be read. Throws platform::Error "Cannot read the registry file <path>: <reason>" for other
// failures (a folder, a FIFO or a device in its place, an I/O error). Never blocks on a FIFO.
HiveBytes ReadHiveFile(const QString& path);

// Whether a save may replace the file: its folder exists and may be written, and the file, if
// present, is a regular file that may be written. A file or folder without any write permission
// bit counts as read-only even for root, as a read-only attribute does.
bool CanWriteHive(const QString& path);

// How long a writer waits for another to let go of the lock. A writer holds it for one read,
// change and save, well under a second even for a large hive on a slow disk; a lock held longer
// is held by a program that has stopped (or by a person, with flock(1)), and every writer would
// otherwise wait for it for ever, without a word.
inline constexpr std::chrono::seconds kLockWait{5};

// Holds flock(LOCK_EX) on "<hive>.lock" for its lifetime. Throws platform::Error, naming the
// lock file and, where /proc/locks tells it, the process that holds it, when the lock does not
// come within `wait`.
class HiveLock {
 public:
  explicit HiveLock(const QString& hive_path, std::chrono::milliseconds wait = kLockWait);
  // False when the lock file could not be opened (or is no regular file) or locked.
  bool Locked() const { return fd_.IsOpen(); }

 private:
  posix::Descriptor fd_;  // closing it releases the lock
};

// Fault seam for tests: make the save fail or stop at a chosen point.
struct SaveFaults {
  // The temporary file refuses writes beyond this many bytes (as a full disk would); -1: never.
  qint64 fail_after_bytes = -1;
  // Runs when the temporary file is complete and synced, just before the rename.
  std::function<void(const QString& temp_path)> before_rename;
};

// Replaces the file with `content` atomically (platform/posix/atomic_file.h), giving the new file
// the old one's mode and owner; a hive reached through a symbolic link is saved where the link
// points. False when any step up to the rename fails; the file is then unchanged. Call it holding
// the HiveLock: a new file left by a writer that crashed is removed here, since no other writer
// can be at work.
bool SaveAtomically(const QString& path, const QByteArray& content, const SaveFaults& faults = {});

}  // namespace platform::registry
