// The modem search that the user starts: which ports it asks, asking them all at once, and
// installing every modem that answers (modem_install.h). Never started on its own: "AT" sent
// to a port that holds a GPS receiver or a console can do harm.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <stop_token>
#include <vector>

#include "platform/devices/modem_probe.h"
#include "platform/devices/serial_ports.h"

namespace tuner {

struct SearchPort {
  int com = 0;
  QString device;  // as the port map names it
};

struct SkippedPort {
  enum class Why {
    kAnswer,     // the port was asked: `reason` tells what came back, or that nothing did
    kSystem,     // the system's console or a login line, asked only when named
    kUnmapped,   // a device named that has no COM number
    kInstalled,  // a modem is installed on the port already
  };
  int com = 0;  // 0 for a device that has no COM number
  QString device;
  QString reason;  // one sentence for people
  Why why = Why::kAnswer;
};

struct SearchPlan {
  std::vector<SearchPort> ports;
  std::vector<SkippedPort> skipped;
};

// The ports to ask. With no `devices`: every port of the port map but the system's console and
// the lines a login runs on. With `devices`: those named (by any path to them), consoles
// included since the user named them; one that the map does not number is skipped.
SearchPlan PlanSearch(const QStringList& devices = {});

// PlanSearch() of every port of the machine: `ports`, a scan of it made now, are entered in the
// port map first, so that an adapter plugged in since the start is asked too.
SearchPlan PlanMachineSearch(const std::vector<platform::devices::SerialPort>& ports);

struct InstalledModem {
  int com = 0;
  QString device;
  QString instance;  // "0001"; empty for a modem found and not installed
  QString model;
};

struct SearchReport {
  std::vector<InstalledModem> installed;
  std::vector<SkippedPort> skipped;
  // Set when the registry could not be written: what was not installed. The modems found are
  // installed all in one save, or none.
  QString failure;
  // Stopped on request: nothing was installed. `found` holds the modems that had answered by
  // then, `unfinished` the ports still being asked.
  bool cancelled = false;
  std::vector<InstalledModem> found;
  std::vector<SearchPort> unfinished;
};

// How a search is followed and stopped.
struct SearchControl {
  // A stop requested ends the asking at once (ports are closed, the answers not waited for) and
  // installs nothing, unless the installing had begun; the report says which.
  std::stop_token stop;
  // Called as each port has been asked, from the search's own threads.
  std::function<void(const SearchPort& port)> port_done;
};

// Asks the plan's ports at once, each within `answer_deadline` per command, and installs each
// modem found under the modem class key of the platform in use. A port with a modem installed
// already is skipped without being asked. Blocks until every port has been asked or the search
// is stopped.
SearchReport FindModems(
    const SearchPlan& plan, const SearchControl& control = {},
    std::chrono::milliseconds answer_deadline = platform::devices::kAnswerDeadline);

}  // namespace tuner
