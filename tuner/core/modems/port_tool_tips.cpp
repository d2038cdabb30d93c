/*
 * Builds one tip per COM number, in order, so that the tip of COMn is at index n-1. A number with
 * a port map line takes its text and state from that line; the others fall back to the ttyS device
 * of that number, looked up in the given scan.
 */
#include "tuner/core/modems/port_tool_tips.h"

#include <algorithm>

#include "platform/devices/port_access.h"
#include "platform/devices/serial_ports.h"

namespace tuner {
namespace {

using platform::devices::PortLine;
using platform::devices::PortState;

QString ToolTip(const QString& device, const QString& stable_name, const QString& description,
                PortState state) {
  QString text = device;
  // The stable name is added only when it tells something that the device path does not.
  if (!stable_name.isEmpty() && stable_name != device)
    text += QStringLiteral(" (%1)").arg(stable_name);
  if (!description.isEmpty()) text += QStringLiteral(" — ") + description;
  if (state != PortState::kPresent)
    text += QStringLiteral(" — ") + platform::devices::StateWord(state);
  return text;
}

}  // namespace

QStringList PortToolTips(const std::vector<PortLine>& lines,
                         const std::vector<platform::devices::SerialPort>& ports) {
  QStringList tips;
  for (int com = 1; com <= platform::devices::kMaxCom; ++com) {
    const auto line = std::find_if(lines.begin(), lines.end(), [com](const PortLine& candidate) {
      return candidate.com == com;
    });
    if (line != lines.end()) {
      tips << ToolTip(line->device, line->stable_name, line->description, line->state);
    } else {
      // COM numbers start at 1 and ttyS nodes at 0, so COM5 stands for /dev/ttyS4.
      const QString device = QStringLiteral("/dev/ttyS%1").arg(com - 1);
      const auto port = std::find_if(ports.begin(), ports.end(), [&](const auto& candidate) {
        return candidate.device == device;
      });
      // A device outside the scan has no description to show, so its tip is the path and the word
      // for the absent state.
      tips << (port == ports.end() ? ToolTip(device, {}, {}, PortState::kAbsent)
                                   : ToolTip(device, {}, port->description,
                                             platform::devices::ListedPortState(device)));
    }
  }
  return tips;
}

QStringList CurrentPortToolTips(const std::vector<platform::devices::SerialPort>& ports) {
  return PortToolTips(platform::devices::ListPorts(platform::devices::ReadPortMap(), ports), ports);
}

}  // namespace tuner
