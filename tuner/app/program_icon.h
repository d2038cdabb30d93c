// The program's icon, drawn rather than shipped as a file.
#pragma once

#include <QIcon>

namespace tuner {

QIcon ProgramIcon();

}  // namespace tuner
