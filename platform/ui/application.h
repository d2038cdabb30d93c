// The application object: its title is the caption of every message box and of the error box.
#pragma once

#include <QApplication>
#include <QFont>

#include "platform/ui/deferred_boxes.h"
#include "platform/ui/message_boxes.h"

namespace platform::ui {

namespace detail {
// Watches the start of the window application below it: a platform that cannot open the display
// it was given (DISPLAY naming a server that is gone, no Wayland compositor) ends Qt's start
// with a fatal message and an abort. This says so in Russian instead and ends with status 1.
// MissingDisplay() has caught a display that is not named at all before this runs.
class DisplayStartWatch {
 public:
  explicit DisplayStartWatch(char** argv);
  // The window application is up: messages go where they went before.
  void StartDone();
};
}  // namespace detail

// Base order matters: the watch is in place before QApplication's constructor runs.
class Application : private detail::DisplayStartWatch, public QApplication {
 public:
  // `boxes` show what a handler lets escape. Sets the forms' scale for the desktop's general font
  // (platform/ui/form_scale.h), bounded by `largest_window`, the designed outer size of the
  // program's largest window, on the screen's work area; then the form font, which message boxes
  // and Qt's own dialogs take too, so that they match the windows.
  Application(int& argc, char** argv, const QString& title, MessageBoxes& boxes,
              const QSize& largest_window = {});

  // Last net: an exception that a handler let escape without the guard is logged and shown once
  // the event at hand has been delivered, not fatal. The box waits: notify() runs inside any
  // delivery, an operation's included, where a box's own event loop must not run.
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  // A desktop sets its own font as the application's once the program runs (qt6ct does): the
  // form font is put back, for the boxes.
  bool event(QEvent* event) override;

 private:
  void ReportEscaped(const QString& message);
  DeferredBoxes deferred_boxes_;
  QFont form_font_;
};

// The one font of every window of both programs, set as the application font and on every
// window (a desktop's own font, set after start, would otherwise replace it). The original forms
// used an 8-point bitmap sans serif that Linux lacks; Liberation Sans at 11 pixels has the same
// metrics class and keeps every caption within the geometry the forms were laid out for. Where
// another family stands in for it, the size follows that family's width (platform/ui/font_fit.h);
// `pixels` is the size the layout gives for Liberation Sans, drawn at the forms' scale.
QFont FormFont(int pixels = 11);

// The application title, the caption of the message boxes. Kept apart from Qt's display name,
// which Qt would append to every window caption.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace platform::ui
