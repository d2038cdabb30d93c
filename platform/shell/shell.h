// The shell's "open" verb: a document, a web address or a program is handed to xdg-open, which
// starts whatever the desktop associates with it. Nothing waits for it and its result is not
// checked, so a missing file gives no message here.
#pragma once

#include <QString>

namespace platform::shell {

// Paths written the Windows way ("\vyro\setup.exe", "firmware\x.pdf") become native paths here,
// and only here.
QString NativePath(const QString& path);

class Opener {
 public:
  virtual ~Opener() = default;
  // `target` is already native: a path or a web address. What is started runs in
  // `working_directory`; where that is empty, in the program's own current directory.
  virtual void Open(const QString& target, const QString& working_directory) = 0;
};

// The desktop's own opener, xdg-open.
class XdgOpener : public Opener {
 public:
  void Open(const QString& target, const QString& working_directory) override;
};

// Opens `target` (backslashes turned into native separators) with `opener`.
void Open(Opener& opener, const QString& target);

// Opens `relative`, written the Windows way ("\vyro\setup.exe"), under `folder`, and starts it
// there. Only the relative part is converted: a backslash in a real folder's name is part of that
// name.
void OpenUnder(Opener& opener, const QString& folder, const QString& relative);

}  // namespace platform::shell
