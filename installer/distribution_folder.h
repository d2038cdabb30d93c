// The folder of the firmware distribution, in which the installer works: every file it opens or
// starts lies in it, and its windows are handed it. Without one on the command line the installer
// looks in its current directory; started from the applications menu, that is the user's home,
// so the installer asks for the distribution there.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/message_boxes.h"

namespace installer {

// True when `folder` holds a "firmware" folder, as every distribution does.
bool IsDistributionFolder(const QString& folder);

// `folder` as a program started in it sees its working directory: the canonical path, symbolic
// links resolved. nullopt when it is no folder that a program can be started in (missing, a
// file, or one the user may not enter).
std::optional<QString> WorkingFolder(const QString& folder);

// The folder to work in when none was named on the command line: `current` when it is a
// distribution, else the one the user chooses with `choose` (empty: the user gave up). A chosen
// folder that is no distribution is refused with a message box of `boxes` and `choose` asked
// again. nullopt when the user gave up.
std::optional<QString> ChooseDistributionFolder(const QString& current,
                                                const std::function<QString()>& choose,
                                                platform::ui::MessageBoxes& boxes);

}  // namespace installer
