// Boxes that wait for the operation at hand to return. Code that runs in the middle of an
// operation (between two commands sent to the modem, or inside the delivery of an event) must not
// open a box there: its event loop would hand over events that the operation is not done with.
// What it has to say is queued and shown, in order, once control is back in the main event loop.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "platform/ui/message_boxes.h"

namespace platform::ui {

class DeferredBoxes {
 public:
  explicit DeferredBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

  void ShowErrorLater(const QString& text);

  // Shows what is queued now (the event loop calls it; tests may too).
  void ShowPending();

 private:
  MessageBoxes& boxes_;
  QList<QString> pending_;  // errors, in order
  // Queued calls go with this object: none runs after the boxes are gone.
  QObject context_;
};

}  // namespace platform::ui
