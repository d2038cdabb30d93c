// Per-test surroundings: a temporary hive of its own, named through VYRO_HKLM, and a machine
// without serial ports of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/devices/serial_ports.h"

namespace test_support {

class TempHive {
 public:
  // Creates a temporary folder and points VYRO_HKLM at "hklm.reg" inside it; with `content`,
  // the hive file is written with it first. Restores the previous VYRO_HKLM when destroyed.
  explicit TempHive(const QByteArray& content = {});
  ~TempHive();
  QString Path() const { return path_; }
  QString Folder() const { return dir_.path(); }
  void Write(const QByteArray& content) const;
  QByteArray Read() const;

 private:
  QTemporaryDir dir_;
  QString path_;
  QByteArray previous_;
  bool had_previous_;
};

// A home folder of the test's own, named through HOME (where wvdial and the tuner find
// ~/.wvdialrc), for its lifetime; child processes inherit it.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

// A scan of the machine that finds no port: a test's program asks only the ports the test sets
// up (simulated modems mapped in its hive), never the test machine's own.
platform::devices::PortScan NoMachinePorts();

}  // namespace test_support
