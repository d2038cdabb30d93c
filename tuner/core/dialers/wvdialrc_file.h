// The user's ~/.wvdialrc. It belongs to the user and holds their password: it is read as it is,
// and replaced whole (a new file beside it renamed over it), never written in place.
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner::dialers {

// $HOME/.wvdialrc, where wvdial looks for the user's own settings.
QString WvdialrcPath();

struct WvdialrcFile {
  bool exists = false;
  bool is_link = false;  // a symbolic link at the path, read through
  QByteArray text;
};

// The file at `path`, opened without blocking and read only when it is a regular file; a
// missing file reads as not existing. Throws platform::Error naming the path for anything else
// and for a file that cannot be read.
WvdialrcFile ReadWvdialrc(const QString& path);

// Puts `text` in place of the file at `path`, with that file's mode; a new file gets 0600, as it
// will hold a password once the user adds one. Throws platform::Error naming the path, changing
// nothing, for a symbolic link there (never written through, nor replaced by a file of its own),
// a file without write permission, and a write that fails.
void ReplaceWvdialrc(const QString& path, const QByteArray& text);

}  // namespace tuner::dialers
