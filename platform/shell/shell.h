// The shell's "open" verb. A Windows program (told by its content, whatever its name) is started
// with wine from the PATH, as Windows' shell would start it; a document or a web address is
// handed to xdg-open, which starts whatever the desktop associates with it. Both get an argument
// vector and no shell. Nothing waits for what was started, and a missing file gives no message
// here: what became of an open is told to the caller, which decides what to say.
#pragma once

#include <QString>

namespace platform::shell {

// Paths written the Windows way ("\vyro\setup.exe", "firmware\x.pdf") become native paths here,
// and only here.
QString NativePath(const QString& path);

enum class Opened {
  kUnderWine,   // a Windows program, started with wine
  kToDesktop,   // handed to xdg-open (a document, a web address, a file that is not there)
  kNeedsWine,   // a Windows program, and no wine on the PATH: nothing started
  kNotAProgram  // a file named as a Windows program (.exe) that is none: nothing started
};

class Opener {
 public:
  virtual ~Opener() = default;
  // `target` is already native: a path or a web address. What is started runs in
  // `working_directory`; where that is empty, in the program's own current directory.
  virtual Opened Open(const QString& target, const QString& working_directory) = 0;
};

// The system's own opener: wine for Windows programs, xdg-open for everything else.
class SystemOpener : public Opener {
 public:
  Opened Open(const QString& target, const QString& working_directory) override;
};

// Opens `target` (backslashes turned into native separators) with `opener`.
Opened Open(Opener& opener, const QString& target);

// Opens `relative`, written the Windows way ("\vyro\setup.exe"), under `folder`, and starts it
// there. Only the relative part is converted: a backslash in a real folder's name is part of that
// name.
Opened OpenUnder(Opener& opener, const QString& folder, const QString& relative);

}  // namespace platform::shell
