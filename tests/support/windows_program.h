// The smallest file that the shell layer takes for a Windows program: an MZ header whose field at
// 0x3C points at a PE signature. Not a program anyone could run.
#pragma once

#include <QByteArray>

namespace test_support {

inline QByteArray WindowsProgramBytes() {
  QByteArray bytes(0x40, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3C] = 0x40;
  return bytes + QByteArray("PE\0\0", 4) + QByteArray(32, '\0');
}

}  // namespace test_support
