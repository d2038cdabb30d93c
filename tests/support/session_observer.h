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

// What a parser was handed, and for which read kind.
struct ParserRun {
  tuner::request::Kind kind;
  QByteArray buffer;
};

// Plugs a parser into `session` for every read of the tuner that records what it is handed in
// `runs` and ends the request.
inline void RecordEveryRead(tuner::CommandSession& session, QList<ParserRun>& runs) {
  for (const tuner::request::Read& read : TunerReads()) {
    session.SetParser(read, [&session, &runs, kind = read.kind](const QByteArray& buffer) {
      runs.append({kind, buffer});
      session.EndRequest();
    });
  }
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
