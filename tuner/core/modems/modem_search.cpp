/*
 * Plans which ports to ask, probes them in parallel and installs the modems that answer.
 * PlanSearch turns the port map or the named devices into a SearchPlan. FindModems first checks
 * that the hive can be saved, sets aside ports with an installed modem, lets AskAll probe the
 * rest, and sorts each outcome into skipped, unfinished or found. Only after the probe threads
 * have ended does it look at the stop, and then it installs the found modems together, in the
 * order of the plan.
 */
#include "tuner/core/modems/modem_search.h"

#include <QFileInfo>
#include <QThread>
#include <memory>
#include <set>

#include "platform/devices/port_map.h"
#include "platform/devices/system_ports.h"
#include "platform/registry/registry.h"
#include "platform/sysinfo/sysinfo.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/modems/modem_install.h"

namespace tuner {
namespace {

using platform::devices::ProbeOutcome;
using platform::devices::ProbeResult;

bool SameDevice(const QString& a, const QString& b) {
  if (a == b) return true;
  const QString canonical_a = QFileInfo(a).canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist, so without the first check two
  // missing devices would count as the same one.
  return !canonical_a.isEmpty() && canonical_a == QFileInfo(b).canonicalFilePath();
}

bool Planned(const SearchPlan& plan, int com) {
  for (const SearchPort& port : plan.ports)
    if (port.com == com) return true;
  return false;
}

QString NotInstalledMessage(const std::vector<InstalledModem>& modems) {
  QStringList ports;
  for (const InstalledModem& modem : modems) ports << QStringLiteral("COM%1").arg(modem.com);
  const QString text =
      modems.size() == 1
          ? QStringLiteral("Не удалось записать реестр %1: модем на %2 не установлен")
          : QStringLiteral("Не удалось записать реестр %1: модемы на %2 не установлены");
  // Both arguments go in with one call, so a "%2" inside the hive path would not be taken for the
  // place of the ports.
  return text.arg(platform::registry::HivePath(), ports.join(QStringLiteral(", ")));
}

// Asks every port at once, one thread each: a silent port costs its deadline once, not once per
// port. Results in the order of `ports`; a port whose asking a stop cut short has none.
std::vector<std::optional<ProbeResult>> AskAll(const std::vector<SearchPort>& ports,
                                               const SearchControl& control,
                                               std::chrono::milliseconds answer_deadline) {
  // Sized before a thread starts, so each thread writes its own element and the vector never moves
  // under them.
  std::vector<std::optional<ProbeResult>> results(ports.size());
  std::vector<std::unique_ptr<QThread>> threads;
  for (size_t i = 0; i < ports.size(); ++i) {
    threads.emplace_back(QThread::create([&, i] {
      ProbeResult result =
          platform::devices::ProbeModem(ports[i].com, answer_deadline, control.stop);
      // The empty element left behind is how FindModems tells that the port is unfinished.
      if (result.outcome == ProbeOutcome::kCancelled) return;
      results[i] = std::move(result);
      if (control.port_done) control.port_done(ports[i]);
    }));
    threads.back()->start();
  }
  // The threads hold references to `results` and to the arguments, so all of them must end before
  // this returns.
  for (const auto& thread : threads) thread->wait();
  return results;
}

}  // namespace

SearchPlan PlanSearch(const QStringList& devices) {
  SearchPlan plan;
  const std::vector<platform::devices::PortMapEntry> map = platform::devices::ReadPortMap();
  if (devices.isEmpty()) {
    const QStringList system = platform::devices::SystemPortDevices();
    std::set<int> numbers;
    for (const auto& entry : map) {
      // The device a COM number opens is the first entry that names it, as the session opens it.
      if (!numbers.insert(entry.com).second) continue;
      // The number was claimed above, so if the first entry for COM3 is a system line, a later
      // COM3 entry is not asked in its place.
      if (platform::devices::IsSystemPort(entry.device, system))
        plan.skipped.push_back({entry.com, entry.device,
                                QStringLiteral("системная консоль или вход в систему: не "
                                               "опрашивается"),
                                SkippedPort::Why::kSystem});
      else
        plan.ports.push_back({entry.com, entry.device});
    }
    return plan;
  }
  // Two paths to one device resolve to the same map entry, and the Planned() check below keeps its
  // port from being asked twice.
  for (const QString& device : devices) {
    const auto entry = std::find_if(map.begin(), map.end(), [&](const auto& candidate) {
      return SameDevice(candidate.device, device);
    });
    if (entry == map.end())
      plan.skipped.push_back({0, device,
                              QStringLiteral("нет номера COM в HARDWARE\\DEVICEMAP\\SERIALCOMM"),
                              SkippedPort::Why::kUnmapped});
    else if (!Planned(plan, entry->com))
      plan.ports.push_back({entry->com, entry->device});
  }
  return plan;
}

SearchPlan PlanMachineSearch(const std::vector<platform::devices::SerialPort>& ports) {
  platform::devices::UpdatePortMap(ports);
  return PlanSearch();
}

SearchReport FindModems(const SearchPlan& plan, const SearchControl& control,
                        std::chrono::milliseconds answer_deadline) {
  SearchReport report;
  report.skipped = plan.skipped;
  const QString class_key = ModemClassKey(platform::sysinfo::PlatformText());
  // Checked before any port is asked: without a writable registry a modem that answers could not
  // be installed.
  if (!platform::registry::CanSaveHive()) {
    report.failure =
        QStringLiteral("Реестр %1 не записывается: модемы не искались и не установлены")
            .arg(platform::registry::HivePath());
    return report;
  }

  std::vector<SearchPort> asked;
  for (const SearchPort& port : plan.ports) {
    if (const auto instance = InstanceOnPort(class_key, port.com))
      report.skipped.push_back({port.com, port.device,
                                QStringLiteral("модем уже установлен (%1)").arg(*instance),
                                SkippedPort::Why::kInstalled});
    else
      asked.push_back(port);
  }

  const std::vector<std::optional<ProbeResult>> results = AskAll(asked, control, answer_deadline);
  std::vector<InstalledModem> found;
  for (size_t i = 0; i < asked.size(); ++i) {
    const SearchPort& port = asked[i];
    if (!results[i]) {
      report.unfinished.push_back(port);
      continue;
    }
    const ProbeResult& result = *results[i];
    if (result.outcome != ProbeOutcome::kModem) {
      report.skipped.push_back({port.com, port.device, result.reason});
      continue;
    }
    found.push_back(
        {port.com,
         port.device,
         {},
         InstalledModelName(result.identification_bytes, result.identification_text, port.com)});
  }
  // A stop that comes after the last answer still counts here; past this point the install runs
  // without looking at it again.
  if (control.stop.stop_requested()) {
    report.cancelled = true;
    report.found = found;
    return report;
  }
  if (found.empty()) return report;

  std::vector<ModemToInstall> modems;
  for (const InstalledModem& modem : found) modems.push_back({modem.model, modem.com});
  const auto instances = InstallModems(class_key, modems);
  if (!instances) {
    report.failure = NotInstalledMessage(found);
    return report;
  }
  for (size_t i = 0; i < found.size(); ++i) {
    // Names come back in the order of `modems`, which was built from `found`, so index i means the
    // same modem in both.
    found[i].instance = instances->value(qsizetype(i));
    report.installed.push_back(found[i]);
  }
  return report;
}

}  // namespace tuner
