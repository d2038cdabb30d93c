// The simulated modem as a child process of a test: started with the test's arguments, a
// transcript and a profile file in a temporary folder of its own, stopped when the object goes.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test_support {

class ModemSim {
 public:
  // Starts the simulator with `extra_args` and waits (up to 5 s) for its device path. It always
  // gets --transcript and --profile-file; the profile file is `profile_path` when given (to carry
  // stored profiles from one run to the next), else a file in the temporary folder.
  explicit ModemSim(const QStringList& extra_args = {}, const QString& profile_path = {});
  // Stops it with SIGTERM, and kills it when it does not end within 5 s.
  ~ModemSim();
  ModemSim(const ModemSim&) = delete;
  ModemSim& operator=(const ModemSim&) = delete;

  // True when it started and told its device path.
  bool Started() const { return !device_path_.isEmpty(); }
  // The slave device to open, "/dev/pts/N"; empty when it did not start.
  QString DevicePath() const { return device_path_; }
  QString TranscriptPath() const { return transcript_path_; }
  // Every byte it has received so far.
  QByteArray Transcript() const;
  QString ProfilePath() const { return profile_path_; }
  // What it wrote to stderr so far (its complaints, for failure messages).
  QByteArray ErrorOutput();

  // Sends SIGTERM and waits; true when it ended on its own terms with status 0.
  bool Stop(int timeout_ms = 5000);
  // Waits for it to end by itself (for instance after the peer closed the device); true when it
  // ended with status 0 within the time.
  bool WaitForExit(int timeout_ms);
  bool Running() const { return process_.state() != QProcess::NotRunning; }

 private:
  bool EndedCleanly() const;

  QTemporaryDir dir_;
  QProcess process_;
  QString device_path_;
  QString transcript_path_;
  QString profile_path_;
};

// The hive text that maps COM<com> to `device`, for composing a test's hive:
//   [HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM]
//   "<device>"="COM<com>"
// followed by a blank line; quotes and backslashes in the device path are escaped. A whole hive
// file starts with the line "REGEDIT4" and a blank line before its sections.
QByteArray HiveMappingCom(int com, const QString& device);

// The COM port that ModemHive() stores and maps.
inline constexpr int kModemCom = 3;

// A whole hive of a machine with one installed modem (instance 0000 of the NT family's modem
// class, "Model" set), chosen in the tuner's store on COM3, with `extra_store` (more lines of the
// store's key) and, when `device` is given, COM3 mapped to it.
QByteArray ModemHive(const QString& device, const QByteArray& extra_store = {});

}  // namespace test_support
