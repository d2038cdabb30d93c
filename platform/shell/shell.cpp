#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QByteArray>
#include <thread>

extern char** environ;

namespace platform::shell {
namespace {

class XdgOpener : public Opener {
 public:
  void Open(const QString& target) override {
    const QByteArray arg = target.toLocal8Bit();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(arg.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return;
    // Not waited for by the caller; a detached reaper keeps it from lingering as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  }
};

XdgOpener xdg_opener;
Opener* current = &xdg_opener;

}  // namespace

QString NativePath(const QString& path) {
  QString out = path;
  out.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return out;
}

void Open(const QString& target) { current->Open(NativePath(target)); }

void OpenUnder(const QString& folder, const QString& relative) {
  current->Open(folder + NativePath(relative));
}

ScopedOpener::ScopedOpener(Opener& opener) : previous_(current) { current = &opener; }
ScopedOpener::~ScopedOpener() { current = previous_; }

}  // namespace platform::shell
