// Whether a file is a Windows program, told by its content as Windows' loader tells it: the MZ
// header of every .exe, whose field at 0x3C gives the offset of the "PE\0\0" signature of a
// 32- or 64-bit program. The name says nothing: a file named .exe may be anything.
#pragma once

#include <QString>

namespace platform::shell {

// True when `path` leads to a regular file that starts with an MZ header pointing at a PE
// signature. Anything else (a missing file, a folder, a FIFO, a device, a short or other file)
// is false; opening it never blocks.
bool IsWindowsProgram(const QString& path);

}  // namespace platform::shell
