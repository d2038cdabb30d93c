// The options that every Qt program takes on its command line (-platform xcb, -style Fusion,
// -display :1, -session ID, ...). The application object takes them out of argv and acts on
// them; a program's own parser must let them pass, as users reach for them to work round a
// desktop's problem (-platform xcb under Wayland).
#pragma once

#include <QStringList>

namespace platform::ui {

// `arguments` (the program's path first) without Qt's own options and their values, in any of
// the forms Qt reads: "-style Fusion", "-style=Fusion", "--style Fusion". Nothing after "--" is
// taken for an option.
QStringList WithoutQtOptions(const QStringList& arguments);

}  // namespace platform::ui
