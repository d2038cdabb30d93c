// File operations report failures the way the original runtime worded them: one table from errno
// to text, with the full stop the error box shows.
#pragma once

#include <QString>

namespace installer {

// "File not found.", "File access denied.", "Disk full." or "I/O error <n>.". `error_number`
// is an errno or platform::posix::kNotRegularFile.
QString FileErrorMessage(int error_number);

// Throws platform::Error with FileErrorMessage(error_number).
[[noreturn]] void ThrowFileError(int error_number);

}  // namespace installer
