// Programs that the code under test starts by name from the PATH (wine, xdg-open), stood in for
// by scripts that record how each was started: its working directory and its arguments. While
// the object lives, the PATH holds their folder alone, so that a program not stood in for is
// not there at all.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test_support {

class StandInPrograms {
 public:
  // `names`: the programs to stand in for; none gives a PATH on which nothing is found.
  explicit StandInPrograms(const QStringList& names);
  ~StandInPrograms();
  StandInPrograms(const StandInPrograms&) = delete;
  StandInPrograms& operator=(const StandInPrograms&) = delete;

  struct Call {
    QString directory;  // canonical
    QStringList arguments;
  };
  // The starts of `name` so far, in order.
  QList<Call> Calls(const QString& name) const;

 private:
  QTemporaryDir folder_;
  QByteArray previous_path_;
};

}  // namespace test_support
