#include <QTextStream>
#include <optional>

#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/command_line.h"
#include "platform/ui/desktop.h"
#include "platform/ui/display_check.h"
#include "tuner/app/command_line.h"
#include "tuner/app/program.h"

int main(int argc, char** argv) {
  tuner::StartOptions options;
  {
    // Help, a refused command line and the jobs need no window, and so no display. A bare start
    // has nothing to say: it goes without the core application that says it in Russian, which
    // costs a millisecond on the way to the window.
    std::optional<platform::ui::CommandLineApplication> reading;
    if (argc > 1) reading.emplace(argv);
    const auto command_line = tuner::ReadCommandLine(platform::ui::Arguments(argc, argv));
    if (const auto* end = std::get_if<platform::ui::CommandLineEnd>(&command_line))
      return platform::ui::Finish(*end);
    options = std::get<tuner::StartOptions>(command_line);
    if (options.job != tuner::StartOptions::Job::kWindow) {
      QTextStream out(stdout);
      QTextStream err(stderr);
      return tuner::RunJob(options, out, err);
    }
  }

  if (const auto missing = platform::ui::MissingDisplay(platform::ui::Arguments(argc, argv),
                                                        QProcessEnvironment::systemEnvironment()))
    return platform::ui::Finish(*missing);

  // Parsed while Qt starts: the main window's first question is for the chosen modem.
  platform::registry::ReadHiveAhead();
  // Takes Qt's own options (-platform, -style, ...) out of argv.
  const platform::ui::SystemDesktop desktop;
  // The windows' designed outer sizes with a title bar (32) and a frame (8): the main window, the
  // modem selection dialog and the cadence editor; a desktop font that would make them larger
  // than the screen scales them less.
  const QSize largest_window(435 + 8, 368 + 32);
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), desktop.Services().boxes,
                                largest_window);
  // The menu entry's id: the Wayland app id, so that docks match the window with its entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.vyro.dial"));
  tuner::Program program(desktop.Services());
  program.Main().Session().StartTrace(options.trace_path);
  program.Show();
  return app.exec();
}
