// The modem search that the user starts: which ports it asks, asking them all at once, and
// installing every modem that answers (modem_install.h). Never started on its own: "AT" sent
// to a port that holds a GPS receiver or a console can do harm.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

#include "platform/devices/modem_probe.h"

namespace tuner {

struct SearchPort {
  int com = 0;
  QString device;  // as the port map names it
};

struct SkippedPort {
  int com = 0;  // 0 for a device that has no COM number
  QString device;
  QString reason;  // one sentence for people
};

struct SearchPlan {
  std::vector<SearchPort> ports;
  std::vector<SkippedPort> skipped;
};

// The ports to ask. With no `devices`: every port of the port map but the system's console and
// the lines a login runs on. With `devices`: those named (by any path to them), consoles
// included since the user named them; one that the map does not number is skipped.
SearchPlan PlanSearch(const QStringList& devices = {});

struct InstalledModem {
  int com = 0;
  QString device;
  QString instance;  // "0001"
  QString model;
};

struct SearchReport {
  std::vector<InstalledModem> installed;
  std::vector<SkippedPort> skipped;
  // Set when the registry could not be written: what was not installed. A modem is installed
  // whole or not at all.
  QString failure;
};

// Asks the plan's ports at once, each within `answer_deadline` per command, and installs each
// modem found under the modem class key of the platform in use. A port with a modem installed
// already is skipped without being asked. Blocks until every port has been asked.
SearchReport FindModems(const SearchPlan& plan, std::chrono::milliseconds answer_deadline =
                                                    platform::devices::kAnswerDeadline);

}  // namespace tuner
