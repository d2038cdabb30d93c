// The program's icon, the one the desktop shows for it, from the program's resources.
#pragma once

#include <QIcon>

namespace tuner {

QIcon ProgramIcon();

}  // namespace tuner
