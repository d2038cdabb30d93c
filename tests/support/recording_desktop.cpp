/*
 * Stands in for the message boxes and the shell's opener: a call is noted in a public list and
 * gets a preset answer, unless a flag sends it on to the real implementation. Boxes sent on leave
 * no entry, while opens are noted in either case.
 */
#include "tests/support/recording_desktop.h"

#include <QDir>

#include "platform/ui/application.h"

namespace test_support {

void RecordingBoxes::ShowMessage(const QString& text) {
  if (on_screen) return shown_.ShowMessage(text);
  boxes.append({Kind::kMessage, text, platform::ui::ApplicationTitle()});
}

void RecordingBoxes::ShowError(const QString& text) {
  if (on_screen) return shown_.ShowError(text);
  boxes.append({Kind::kError, text, platform::ui::ApplicationTitle()});
}

bool RecordingBoxes::AskYesNo(const QString& text) {
  if (on_screen) return shown_.AskYesNo(text);
  boxes.append({Kind::kQuestion, text, platform::ui::ApplicationTitle()});
  return answer_yes;
}

platform::shell::Opened RecordingOpener::Open(const QString& target,
                                              const QString& working_directory) {
  opened << target;
  // Only the record gets the current directory filled in; the system's opener below receives the
  // argument as it came, empty or not.
  directories << (working_directory.isEmpty() ? QDir::currentPath() : working_directory);
  if (for_real) return system_.Open(target, working_directory);
  return answer;
}

QStringList RecordingBoxes::TextsOf(Kind kind) const {
  QStringList out;
  for (const Box& box : boxes)
    if (box.kind == kind) out << box.text;
  return out;
}

QStringList RecordingBoxes::Errors() const { return TextsOf(Kind::kError); }
QStringList RecordingBoxes::Messages() const { return TextsOf(Kind::kMessage); }
QStringList RecordingBoxes::Questions() const { return TextsOf(Kind::kQuestion); }

}  // namespace test_support
