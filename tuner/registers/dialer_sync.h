// The window's side of the dialers' configuration: "Раздел для wvdial" writes the tuner's
// section of ~/.wvdialrc and one box shows it; after the window stored a new init string or a
// new modem or port choice, a section the user asked for follows. Each outcome is a line of the
// event log; a section that could not follow is said in a box as well, as the user dials with it.
#pragma once

#include <QString>
#include <functional>

#include "platform/devices/serial_ports.h"
#include "platform/ui/message_boxes.h"

namespace tuner {

class DialerSync {
 public:
  using Log = std::function<void(const QString& line)>;

  // `scan` lists the machine's ports, whose stable names the section gives; `log` keeps a line.
  DialerSync(platform::ui::MessageBoxes& boxes, platform::devices::PortScan scan, Log log);

  // "Раздел для wvdial". Throws platform::Error, writing nothing, when the file or the chosen
  // modem refuses it (the handler's guard shows it).
  void WriteSection();

  // After the init string or the modem or port choice changed. Throws nothing.
  void KeepInStep();

 private:
  platform::ui::MessageBoxes& boxes_;
  platform::devices::PortScan scan_;
  Log log_;
};

}  // namespace tuner
