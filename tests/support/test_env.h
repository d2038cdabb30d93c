// Per-test surroundings: a temporary hive of its own, named through VYRO_HKLM.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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

}  // namespace test_support
