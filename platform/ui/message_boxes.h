// The plain message box and the standard error box. Every box of both programs goes through
// Boxes(), so that tests can record boxes instead of blocking on a modal window.
#pragma once

#include <QList>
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

// The boxes in force: the real ones, or the ones a ScopedBoxes installed.
MessageBoxes& Boxes();

// Puts `boxes` in force for its own lifetime (tests).
class ScopedBoxes {
 public:
  explicit ScopedBoxes(MessageBoxes& boxes);
  ~ScopedBoxes();
  ScopedBoxes(const ScopedBoxes&) = delete;
  ScopedBoxes& operator=(const ScopedBoxes&) = delete;

 private:
  MessageBoxes* previous_;
};

// Records every box with the caption it would have had, and returns at once.
class RecordingBoxes : public MessageBoxes {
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
  QList<Box> boxes;
  QStringList Errors() const;
  QStringList Messages() const;
  QStringList Questions() const;
  QStringList TextsOf(Kind kind) const;
};

}  // namespace platform::ui
