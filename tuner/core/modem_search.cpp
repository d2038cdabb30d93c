/*
 * Finds modems on the serial ports and installs those that answer. PlanSearch only decides which
 * ports to ask and gives a reason for the ones it skips; FindModems then asks them and writes the
 * registry. The probes run in parallel, but installing waits for all of them and goes port by port
 * on the calling thread.
 */
#include "tuner/core/modem_search.h"

#include <QFileInfo>
#include <QThread>
#include <memory>

#include "platform/devices/port_map.h"
#include "platform/devices/system_ports.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/registry.h"
#include "platform/serial/device_map.h"
#include "platform/sysinfo/sysinfo.h"
#include "tuner/core/modem_class.h"
#include "tuner/core/modem_install.h"

namespace tuner {
namespace {

using platform::devices::ProbeOutcome;
using platform::devices::ProbeResult;

// Different paths match when they resolve to the same file, as a symbolic link and its target do.
// The canonical path of a missing file is empty, so without the isEmpty() test two missing devices
// would count as one.
bool SameDevice(const QString& a, const QString& b) {
  if (a == b) return true;
  const QString canonical_a = QFileInfo(a).canonicalFilePath();
  return !canonical_a.isEmpty() && canonical_a == QFileInfo(b).canonicalFilePath();
}

bool Planned(const SearchPlan& plan, int com) {
  for (const SearchPort& port : plan.ports)
    if (port.com == com) return true;
  return false;
}

}  // namespace

SearchPlan PlanSearch(const QStringList& devices) {
  SearchPlan plan;
  const std::vector<platform::devices::PortMapEntry> map = platform::devices::ReadPortMap();
  if (devices.isEmpty()) {
    const QStringList system = platform::devices::SystemPortDevices();
    for (const auto& entry : map) {
      // The device a COM number opens is the first entry that names it, as the session opens it.
      if (Planned(plan, entry.com) || platform::serial::DeviceForPort(entry.com) != entry.device)
        continue;
      if (platform::devices::IsSystemPort(entry.device, system))
        plan.skipped.push_back({entry.com, entry.device,
                                QStringLiteral("системная консоль или вход в систему: не "
                                               "опрашивается, пока его не назовут явно")});
      else
        plan.ports.push_back({entry.com, entry.device});
    }
    return plan;
  }
  for (const QString& device : devices) {
    // The first map entry for the device gives its COM number. A device named twice, even by two
    // paths, finds the same entry, and Planned drops the repeat without a skipped entry.
    const auto entry = std::find_if(map.begin(), map.end(), [&](const auto& candidate) {
      return SameDevice(candidate.device, device);
    });
    if (entry == map.end())
      plan.skipped.push_back(
          {0, device, QStringLiteral("нет номера COM в HARDWARE\\DEVICEMAP\\SERIALCOMM")});
    else if (!Planned(plan, entry->com))
      plan.ports.push_back({entry->com, entry->device});
  }
  return plan;
}

SearchReport FindModems(const SearchPlan& plan, std::chrono::milliseconds answer_deadline) {
  SearchReport report;
  report.skipped = plan.skipped;
  const QString class_key = ModemClassKey(platform::sysinfo::PlatformText());
  // Checked before any port is opened, so that nothing is sent to devices when the result could
  // not be stored.
  if (!platform::registry::CanWriteHive(platform::registry::HivePath())) {
    report.failure =
        QStringLiteral("Реестр %1 не записывается: модемы не искались и не установлены")
            .arg(platform::registry::HivePath());
    return report;
  }

  std::vector<SearchPort> asked;
  for (const SearchPort& port : plan.ports) {
    if (const auto instance = InstanceOnPort(class_key, port.com))
      report.skipped.push_back(
          {port.com, port.device, QStringLiteral("модем уже установлен (%1)").arg(*instance)});
    else
      asked.push_back(port);
  }

  // One thread per port: a silent port costs its deadline once, not once per port.
  std::vector<ProbeResult> results(asked.size());
  // `results` already has its full size and each thread writes only its own element, so no lock is
  // needed; resizing it while they run would break that.
  std::vector<std::unique_ptr<QThread>> threads;
  for (size_t i = 0; i < asked.size(); ++i) {
    // `i` is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads thanks to the wait below.
    threads.emplace_back(QThread::create(
        [&, i] { results[i] = platform::devices::ProbeModem(asked[i].com, answer_deadline); }));
    threads.back()->start();
  }
  // Must finish before the results are read and before the QThread objects are destroyed, as Qt
  // does not allow destroying a running thread.
  for (const auto& thread : threads) thread->wait();

  for (size_t i = 0; i < asked.size(); ++i) {
    const SearchPort& port = asked[i];
    const ProbeResult& result = results[i];
    if (result.outcome != ProbeOutcome::kModem) {
      report.skipped.push_back({port.com, port.device, result.reason});
      continue;
    }
    const QString model =
        InstalledModelName(result.identification_bytes, result.identification_text, port.com);
    if (const auto instance = InstallModem(class_key, model, port.com)) {
      report.installed.push_back({port.com, port.device, *instance, model});
    } else {
      report.failure = QStringLiteral("Не удалось записать реестр %1: модем на COM%2 не установлен")
                           .arg(platform::registry::HivePath())
                           .arg(port.com);
      // The first failed write ends the installing: modems installed before it stay in the report,
      // and the ports after it appear in neither list.
      break;
    }
  }
  return report;
}

}  // namespace tuner
