// The hive file's text: REGEDIT4 syntax in UTF-8.
//
//   REGEDIT4
//
//   ; a comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\QELT]
//   "path"="\\System\\..."          escapes \\ and \" only
//   @="default value"
//   "n"=dword:0000001f
//   "b"=hex:01,02,\                 a trailing backslash continues a hex list on the next line
//     03
//   "e"=hex(2):41,00,00,00          any registry type as hex(n)
//
// An empty (zero-byte) file is an empty hive. Line ends may be LF or CR LF; a UTF-8 byte order
// mark is skipped.
//
// The reader checks every line, so that a file that does not fit the syntax is told at once, but
// builds the values of a key only when they are first asked for (hive.h).
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/registry/hive.h"

namespace platform::registry {

// Throws platform::Error "Cannot read the registry file <file_name>: line <n> is not valid" for
// the first line that does not fit the syntax (line 1 when the REGEDIT4 header is missing). The
// hive keeps `text` (shared, not copied) while any of its keys may read their values from it.
Hive ParseHive(const QByteArray& text, const QString& file_name);

// The values of a key that ParseHive read from `text`, where it stands at `where`.
HiveValues ReadValues(const HiveText& text, const KeyText& where);

// Entries read from a file come back as they were written; new and changed ones are written the
// way regedit writes them. Lines end with LF.
QByteArray PrintHive(const Hive& hive);

}  // namespace platform::registry
