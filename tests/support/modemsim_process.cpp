/*
 * Runs the simulator as a child process and builds the registry text that ties a COM port to its
 * device. The constructor starts the process and takes the device path from its first line of
 * output; a path that is not empty then stands for a successful start. Both ways of waiting for
 * the end share one test of a clean exit. The text builders need no process, only a device path.
 */
#include "tests/support/modemsim_process.h"

#include <QDeadlineTimer>
#include <QFile>

namespace test_support {
namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 5000;

QByteArray Escaped(const QString& text) {
  QByteArray escaped = text.toUtf8();
  // Backslashes come first: done after the quotes, this step would double the backslash that was
  // just put before each quote.
  escaped.replace('\\', "\\\\");
  escaped.replace('"', "\\\"");
  return escaped;
}

}  // namespace

ModemSim::ModemSim(const QStringList& extra_args, const QString& profile_path)
    : transcript_path_(dir_.filePath(QStringLiteral("transcript.bin"))),
      profile_path_(profile_path.isEmpty() ? dir_.filePath(QStringLiteral("profiles.txt"))
                                           : profile_path) {
  process_.setProgram(QStringLiteral(MODEMSIM_PATH));
  process_.setArguments(QStringList{QStringLiteral("--transcript"), transcript_path_,
                                    QStringLiteral("--profile-file"), profile_path_} +
                        extra_args);
  process_.start();
  // The first line is the device path; a simulator that fails says why on stderr and ends.
  const QDeadlineTimer deadline(kStartTimeoutMs);
  // Output may arrive with only part of a line, hence the loop. Each turn waits for what is left
  // of the deadline, so all turns together keep to the 5 s.
  while (!process_.canReadLine() && !deadline.hasExpired() &&
         process_.state() != QProcess::NotRunning)
    process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  if (process_.canReadLine()) device_path_ = QString::fromLocal8Bit(process_.readLine().trimmed());
}

ModemSim::~ModemSim() {
  if (Running() && !Stop(kStopTimeoutMs)) {
    process_.kill();
    process_.waitForFinished(kStopTimeoutMs);
  }
}

QByteArray ModemSim::Transcript() const {
  QFile file(transcript_path_);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ModemSim::ErrorOutput() { return process_.readAllStandardError(); }

bool ModemSim::Stop(int timeout_ms) {
  if (Running()) {
    process_.terminate();
    process_.waitForFinished(timeout_ms);
  }
  return EndedCleanly();
}

bool ModemSim::WaitForExit(int timeout_ms) {
  if (Running()) process_.waitForFinished(timeout_ms);
  return EndedCleanly();
}

bool ModemSim::EndedCleanly() const {
  // The check of the start matters: a run that gave no device path but ended with status 0 does
  // not count as clean.
  return Started() && process_.state() == QProcess::NotRunning &&
         process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QByteArray HiveMappingCom(int com, const QString& device) {
  return "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n\"" + Escaped(device) +
         "\"=\"COM" + QByteArray::number(com) + "\"\n\n";
}

QByteArray ModemHive(const QString& device, const QByteArray& extra_store) {
  // The extra lines land directly below "port", while the section of the store's key is still
  // open, so each must bring its own line end.
  QByteArray hive =
      "REGEDIT4\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"
      "\"path\"=\"\\\\SYSTEM\\\\CurrentControlSet\\\\Control\\\\Class\\\\"
      "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\\\0000\"\n"
      "\"port\"=\"" +
      QByteArray::number(kModemCom) + "\"\n" + extra_store +
      "\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000]\n"
      "\"Model\"=\"External 56k modem\"\n\n";
  if (!device.isEmpty()) hive += HiveMappingCom(kModemCom, device);
  return hive;
}

}  // namespace test_support
