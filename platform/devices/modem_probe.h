// Asking one port whether a modem answers there: the port is opened as the command session
// opens it (serial/port.h: exclusive, 115200 8N1, RTS/CTS), "AT" must bring "OK" within the
// answer deadline, then "ATI3" asks for the modem's identification. The port is closed again
// before the call returns.
//
// The call waits for the answers in a local event loop of the calling thread, so that several
// ports are asked at once from threads of their own (modem search). A stop requested through
// `stop` ends the wait at once: the port is closed and the result is kCancelled.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <stop_token>

namespace platform::devices {

inline constexpr std::chrono::milliseconds kAnswerDeadline{1000};

enum class ProbeOutcome {
  kModem,      // "AT" brought "OK"
  kSilent,     // nothing came back within the deadline
  kNotModem,   // something came back, but no "OK": noise, another kind of device, a flood
  kBusy,       // another program holds the port
  kNoAccess,   // this user may not open it
  kNoDevice,   // no device behind the port
  kNotPort,    // the port map names a file, FIFO or device that is no serial terminal: not opened
  kFailed,     // opening or writing failed otherwise; the reason says how
  kCancelled,  // a stop was requested before the answers were in
};

struct ProbeResult {
  ProbeOutcome outcome = ProbeOutcome::kFailed;
  // kModem: everything the modem sent in answer to ATI3, as received (echo, line ends and the
  // result code included), for the identification table, and its answer lines alone, for people.
  QByteArray identification_bytes;
  QString identification_text;
  // Every outcome but kModem: why the port was skipped, in one sentence for people.
  QString reason;
};

ProbeResult ProbeModem(int com, std::chrono::milliseconds answer_deadline = kAnswerDeadline,
                       std::stop_token stop = {});

}  // namespace platform::devices
