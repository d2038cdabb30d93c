/*
 * Swaps environment variables for the lifetime of an object and puts the old value back at its
 * end. The environment belongs to the whole process, so objects that overlap must go in the
 * reverse order of their creation.
 */
#include "tests/support/test_env.h"

#include <QFile>

namespace test_support {

TempHive::TempHive(const QByteArray& content)
    : path_(dir_.filePath(QStringLiteral("hklm.reg"))),
      previous_(qgetenv("VYRO_HKLM")),
      had_previous_(qEnvironmentVariableIsSet("VYRO_HKLM")) {
  qputenv("VYRO_HKLM", path_.toLocal8Bit());
  if (!content.isEmpty()) Write(content);
}

TempHive::~TempHive() {
  // The flag keeps an unset variable unset; writing back the saved value would leave it set but
  // empty.
  if (had_previous_)
    qputenv("VYRO_HKLM", previous_);
  else
    qunsetenv("VYRO_HKLM");
}

void TempHive::Write(const QByteArray& content) const {
  QFile f(path_);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

QByteArray TempHive::Read() const {
  QFile f(path_);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TempHome::TempHome() : previous_(qgetenv("HOME")) {
  qputenv("HOME", QFile::encodeName(dir_.path()));
}

TempHome::~TempHome() { qputenv("HOME", previous_); }

platform::devices::PortScan NoMachinePorts() {
  return [] { return std::vector<platform::devices::SerialPort>(); };
}

}  // namespace test_support
