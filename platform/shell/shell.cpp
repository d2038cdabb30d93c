#include "platform/shell/shell.h"

#include <QProcess>

namespace platform::shell {
namespace {

class XdgOpener : public Opener {
 public:
  void Open(const QString& target) override {
    // An argument vector, no shell: the target is one argument whatever it holds. Detached, so
    // nothing waits for it and it leaves no zombie behind.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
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
