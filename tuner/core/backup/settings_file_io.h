// Reading a settings file, and writing one so that it is never seen half-written.
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner {

// The file's bytes, at most kMaxSettingsFileSize and one more, so that the parser refuses a
// larger file without it being read whole. Throws platform::Error naming the file and the
// system's reason when it cannot be read.
QByteArray ReadSettingsFileBytes(const QString& path);

// Puts `text` in place of `path` as platform::posix::ReplaceFile does (a new file beside it,
// synced, renamed over it, the folder synced; a symbolic link at `path` replaced, never written
// through), with mode 0600: the file tells how the user's modem is set up. Throws platform::Error
// naming the file and the reason.
void WriteSettingsFileAtomically(const QString& path, const QByteArray& text);

}  // namespace tuner
