// Replacing a file so that it is never seen half-written: the new content goes to a hidden file
// created exclusively beside the target (".<name>.new-<random>"), which is synced and renamed over
// the target only when complete, and the folder is synced after the rename. A crash or a failed
// write leaves the old file as it was; a reader sees the old file or the new one, nothing between.
//
// A symbolic link at the target's name is replaced by the new file, never written through: the
// caller that wants to write where a link points resolves the link first. Every function returns
// 0 or an errno and throws nothing, so that each caller words a failure its own way.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>

#include "platform/posix/descriptor.h"

namespace platform::posix {

struct ReplaceOptions {
  // The mode of the new file, less the umask.
  mode_t mode = 0644;
  // A file already at the target passes its mode on (and its owner, where that is permitted).
  bool keep_mode = false;
};

class FileReplacement {
 public:
  // Checks that the target may be replaced (a folder cannot, nor a device or a pipe, nor a file
  // that may not be written) and creates the new file; Error() tells how that went.
  explicit FileReplacement(const QString& target, const ReplaceOptions& options = {});
  // Removes the new file unless it took the target's place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // 0 when the new file is ready to be written, else the errno that kept it from being made.
  int Error() const { return error_; }
  // Writes all of `size` bytes: 0 or the errno.
  int Write(const char* data, std::size_t size);
  // Syncs the new file, renames it over the target and syncs the folder: 0 or the errno of the
  // step that failed. Committed() tells whether the rename was done: a failure after it (the
  // folder sync) leaves the complete new file in place. `before_rename` runs with the new file's
  // path when it is complete and synced (a seam for tests of a crash at that point).
  int Commit(const std::function<void(const QString& new_file)>& before_rename = {});
  bool Committed() const { return committed_; }

 private:
  QByteArray target_;
  QByteArray folder_;
  QByteArray temp_;
  Descriptor fd_;
  ReplaceOptions options_;
  int error_ = 0;
  bool committed_ = false;
};

// The whole of `content` in place of `target`, as above: 0 or the errno.
int ReplaceFile(const QString& target, const QByteArray& content,
                const ReplaceOptions& options = {});

// Removes the new files that writers of `target` left when they crashed. Only for a caller beside
// which no other writer of the target can be at work: one that holds a lock keeping them out, or
// the target's one writer.
void RemoveLeftovers(const QString& target);

// Makes the renames in `folder` durable: 0 or the errno. A file system that cannot sync a folder
// (EINVAL) counts as done: the files themselves are on disk.
int SyncFolder(const QString& folder);

}  // namespace platform::posix
