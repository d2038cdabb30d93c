// The program's icon, the one the desktop shows for it, from the program's resources.
#pragma once

#include <QIcon>

namespace tuner {

// Every size the desktop's theme has: the tray icon and the credits window's picture.
QIcon ProgramIcon();

// The sizes a window's title bar and task switcher show, up to 48 pixels. Under X every size of
// a window's icon is decoded and copied into a property of the window on its way to the screen;
// the larger ones, which a window never shows, cost the first window as much as a page of it.
QIcon WindowIcon();

}  // namespace tuner
