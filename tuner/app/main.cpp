#include <QCoreApplication>
#include <QTextStream>

#include "platform/ui/application.h"
#include "tuner/app/command_line.h"
#include "tuner/app/program.h"

int main(int argc, char** argv) {
  const auto command_line = tuner::ReadCommandLine(platform::ui::Arguments(argc, argv));
  if (const auto* end = std::get_if<platform::ui::CommandLineEnd>(&command_line))
    return platform::ui::Finish(*end);
  const auto& options = std::get<tuner::StartOptions>(command_line);

  // The port jobs run without a window, and so without a display.
  if (options.job != tuner::StartOptions::Job::kWindow) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tuner::RunJob(options, out, err);
  }

  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  tuner::Program program;
  program.Main().Session().StartTrace(options.trace_path);
  program.Show();
  return app.exec();
}
