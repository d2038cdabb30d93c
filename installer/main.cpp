#include <QDir>
#include <QFileDialog>
#include <cstdio>
#include <optional>

#include "installer/command_line.h"
#include "installer/distribution_folder.h"
#include "installer/installer_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/display_check.h"

int main(int argc, char** argv) {
  QString named;
  {
    // Help and a refused command line need no window, and so no display.
    const platform::ui::CommandLineApplication reading(argv);
    const auto command_line = installer::ReadCommandLine(platform::ui::Arguments(argc, argv));
    if (const auto* end = std::get_if<platform::ui::CommandLineEnd>(&command_line))
      return platform::ui::Finish(*end);
    named = std::get<installer::StartOptions>(command_line).folder;
  }
  std::optional<QString> folder;
  if (!named.isEmpty()) {
    folder = installer::WorkingFolder(named);
    if (!folder) {
      std::fprintf(stderr, "fwsetup: нет доступа к папке «%s»\n", named.toLocal8Bit().constData());
      return 1;
    }
  }

  if (const auto missing = platform::ui::MissingDisplay(platform::ui::Arguments(argc, argv),
                                                        QProcessEnvironment::systemEnvironment()))
    return platform::ui::Finish(*missing);

  // Takes Qt's own options (-platform, -style, ...) out of argv.
  const platform::ui::SystemDesktop desktop;
  // The licence window's designed size with a title bar (32) and a frame (8): the largest of the
  // three; a desktop font that would make it larger than the screen scales the windows less.
  const QSize largest_window(537 + 8, 453 + 32);
  platform::ui::Application app(argc, argv, installer::kApplicationTitle, desktop.Services().boxes,
                                largest_window);
  // The menu entry's id: the Wayland app id, so that docks match the window with its entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.vyro.fwsetup"));
  if (!folder) {
    const auto chosen = installer::ChooseDistributionFolder(
        QDir::currentPath(),
        [] {
          return QFileDialog::getExistingDirectory(
              nullptr, QStringLiteral("Папка дистрибутива микропрограммы"), QDir::homePath());
        },
        desktop.Services().boxes);
    if (!chosen) return 0;
    folder = installer::WorkingFolder(*chosen);
    if (!folder) {
      desktop.Services().boxes.ShowError(
          QStringLiteral("Нет доступа к папке «%1».").arg(QDir::toNativeSeparators(*chosen)));
      return 1;
    }
  }
  installer::InstallerWindows windows(desktop.Services(), *folder);
  windows.wizard.show();
  return app.exec();
}
