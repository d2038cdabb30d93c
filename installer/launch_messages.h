// What the wizard says about the Windows programs of the distribution that its steps 3 and 4
// start: the flashing utility and the tuner's setup program run under Wine on Linux.
#pragma once

#include <QString>

#include "platform/shell/shell.h"
#include "platform/ui/message_boxes.h"

namespace installer {

enum class LaunchedProgram { kFlashingUtility, kTunerSetup };

// Says in one box of `boxes` why `path` was not started, for kNeedsWine and kNotAProgram; says
// nothing for the other results, as a start handed on is not watched.
void SayWhyNotStarted(platform::shell::Opened opened, LaunchedProgram program, const QString& path,
                      platform::ui::MessageBoxes& boxes);

// The flashing utility reaches the modem through a COM port of Wine's: said when Wine's prefix,
// whose dosdevices folder is `dosdevices`, has no link of a COM port to a stable device.
QString WinePortHint(const QString& dosdevices);

}  // namespace installer
