// The flashing utility's configuration file, Flashcom.ini: its lines, and writing them in code
// page 1251 with CR LF after every line.
#pragma once

#include <QString>
#include <QStringList>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/editions.h"

namespace installer {

inline constexpr char kFlashcomIniName[] = "Flashcom.ini";

// The file's lines, without line ends. `web_address` completes the about box's web line.
QStringList FlashcomIniLines(const EditionChoice& choice, const QString& web_address);

// Replaces `path` with `lines`, each one checked as it is written; a failure leaves `path` as
// it was.
void WriteFlashcomIni(FileSystem& files, const QString& path, const QStringList& lines);

}  // namespace installer
