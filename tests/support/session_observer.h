// What the command session tells the window, recorded for tests that drive a session without one.
#pragma once

#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace test_support {

// Every read of the tuner: the identification's and each setting group's.
inline QList<tuner::request::Read> TunerReads() {
  QList<tuner::request::Read> reads = {tuner::kIdentificationRead};
  for (tuner::SettingGroup group : tuner::SettingGroups()) reads << tuner::Describe(group).read;
  return reads;
}

class RecordingSessionObserver : public tuner::SessionObserver {
 public:
  void OnResultLine(const QString& line) override { result_lines << line; }
  void OnNoModemStored() override { ++no_modem_stored; }
  void OnTraceFailed(const QString& message) override { trace_failures << message; }
  void OnEventError(const QString& message) override {
    errors << message;
    // A window that shows the error at once runs a box's event loop meanwhile.
    if (error_shown_ms > 0) {
      QEventLoop loop;
      QTimer::singleShot(error_shown_ms, &loop, &QEventLoop::quit);
      loop.exec();
    }
  }

  // Whether anything at all was told besides result lines.
  bool Silent() const {
    return no_modem_stored == 0 && trace_failures.isEmpty() && errors.isEmpty();
  }

  QStringList result_lines;
  int no_modem_stored = 0;
  QStringList trace_failures;
  QStringList errors;
  int error_shown_ms = 0;
};

}  // namespace test_support
