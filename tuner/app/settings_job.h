// dial --backup and --restore: saving the modem's settings to a file and putting them back from
// the command line, without a window and without a display. The run is the window's own
// (tuner/core/backup/settings_transfer.h) on a session of its own.
#pragma once

#include <QString>
#include <QTextStream>

namespace tuner {

// Saves every setting of the identified firmware into `path`. Returns 0 when every group and the
// init string were saved, 1 when some were not or the file could not be written, 2 when `path`
// cannot be a file (its folder is missing, or it is a folder): checked before the modem is asked.
int RunBackup(const QString& path, const QString& trace_path, QTextStream& out, QTextStream& err);

// Restores the file `path`. With `dry_run` it prints what would be sent to the modem as the store
// last identified it, and sends nothing. Returns 0 when every group of the file was restored and
// verified (the init string too, when asked for), 1 when some were skipped or failed, 2 when the
// file cannot be read or is refused (nothing is sent then).
int RunRestore(const QString& path, bool with_init_string, bool dry_run, const QString& trace_path,
               QTextStream& out, QTextStream& err);

}  // namespace tuner
