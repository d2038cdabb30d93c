// The licence agreement shown in the licence window, one entry per line.
#pragma once

#include <QStringList>

namespace installer {

QStringList LicenceLines();

}  // namespace installer
