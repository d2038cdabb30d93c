// The desktop as the tests have it: boxes recorded with the caption they would have had and
// answered at once, the shell's "open" recorded instead of run, and a tray that is there or not
// as the test says (the offscreen platform has none).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/shell/shell.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_boxes.h"

namespace test_support {

class RecordingBoxes : public platform::ui::MessageBoxes {
 public:
  enum class Kind { kMessage, kError, kQuestion };
  struct Box {
    Kind kind;
    QString text;
    QString caption;
  };

  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  // Records the question and gives `answer_yes`.
  bool AskYesNo(const QString& text) override;

  // The canned answer to every question: No, so that nothing a question guards happens unasked.
  bool answer_yes = false;
  // True: the boxes from now on are the real ones, on the screen, and are not recorded.
  bool on_screen = false;
  QList<Box> boxes;
  QStringList Errors() const;
  QStringList Messages() const;
  QStringList Questions() const;
  QStringList TextsOf(Kind kind) const;

 private:
  platform::ui::ShownBoxes shown_;
};

class RecordingOpener : public platform::shell::Opener {
 public:
  platform::shell::Opened Open(const QString& target, const QString& working_directory) override;
  QStringList opened;
  // Where each started program runs: the directory it was given, else the current one, which it
  // inherits.
  QStringList directories;
  // What every open answers; a document handed to the desktop, unless the test says otherwise.
  platform::shell::Opened answer = platform::shell::Opened::kToDesktop;
  // True: every open is recorded and then made for real, by the system's opener (with stand-in
  // programs on the PATH, tests/support/stand_in_programs.h), which gives the answer.
  bool for_real = false;

 private:
  platform::shell::SystemOpener system_;
};

// The three together, handed to the windows as their desktop.
class RecordingDesktop {
 public:
  RecordingDesktop() = default;
  RecordingDesktop(const RecordingDesktop&) = delete;
  RecordingDesktop& operator=(const RecordingDesktop&) = delete;

  const platform::ui::Desktop& Services() const { return desktop_; }

  RecordingBoxes boxes;
  RecordingOpener opener;
  bool tray_available = false;

 private:
  platform::ui::Desktop desktop_{boxes, opener, [this] { return tray_available; }};
};

}  // namespace test_support
