#include "installer/firmware/file_error.h"

#include <cerrno>

#include "platform/error.h"
#include "platform/posix/regular_file.h"

namespace installer {
namespace {

struct Wording {
  int error_number;
  const char* text;
};

constexpr Wording kWordings[] = {
    {ENOENT, "File not found"},
    {EACCES, "File access denied"},
    // A folder, FIFO or device where a file is to be read, refused as a folder is refused there.
    {platform::posix::kNotRegularFile, "File access denied"},
    {EPERM, "File access denied"},
    {EROFS, "File access denied"},
    {ENOSPC, "Disk full"},
    {EDQUOT, "Disk full"},
    // A file system's size limit for one file (4 GiB on FAT) leaves no room just the same.
    {EFBIG, "Disk full"},
};

}  // namespace

QString FileErrorMessage(int error_number) {
  for (const Wording& w : kWordings)
    if (w.error_number == error_number) return QString::fromLatin1(w.text) + QLatin1Char('.');
  return QStringLiteral("I/O error %1.").arg(error_number);
}

void ThrowFileError(int error_number) { throw platform::Error(FileErrorMessage(error_number)); }

}  // namespace installer
