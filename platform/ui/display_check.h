// Whether a window program has a display to open its windows on. Without one, Qt's platform
// plugin gives up with an English message about reinstalling the application and aborts; the
// programs say instead, in Russian, that they need a graphical session, and end with status 1.
// The check runs after the command line is read (help, version and the command-line jobs need
// no display) and before the window application is created.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <optional>

#include "platform/ui/command_line.h"

namespace platform::ui {

// The status of a program that cannot open its windows.
inline constexpr int kNoDisplayStatus = 1;

// How to end when `arguments` (the program's path first) and `environment` give no display for
// the platform Qt would take: the platform of -platform, else of QT_QPA_PLATFORM, else X11 or
// Wayland, whichever the session has. X11 needs DISPLAY or -display, the default needs that or
// WAYLAND_DISPLAY. Another platform named (wayland, offscreen, vnc, ...) is left to Qt, and so
// is a display that is named but cannot be reached (see Application). nullopt: go on.
std::optional<CommandLineEnd> MissingDisplay(const QStringList& arguments,
                                             const QProcessEnvironment& environment);

// The message for a program that cannot open its windows, with what was in the way, if known.
QString NoDisplayMessage(const QString& program, const QString& reason);

}  // namespace platform::ui
