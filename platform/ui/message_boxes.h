// The plain message box, the question and the standard error box. Windows get the boxes they
// show passed in, so that tests can record boxes instead of blocking on a modal window.
#pragma once

#include <QString>

namespace platform::ui {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A plain message box with an OK button, captioned with the application title; waits for OK.
  virtual void ShowMessage(const QString& text) = 0;
  // The standard error box: the message, the application title as caption, an error icon, OK.
  virtual void ShowError(const QString& text) = 0;
  // A question box with "Да" and "Нет", captioned with the application title, "Нет" the default;
  // true for "Да".
  virtual bool AskYesNo(const QString& text) = 0;
};

// The boxes on the screen, modal, each waiting for its answer.
class ShownBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  bool AskYesNo(const QString& text) override;
};

}  // namespace platform::ui
