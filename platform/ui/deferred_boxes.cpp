#include "platform/ui/deferred_boxes.h"

#include <QMetaObject>

namespace platform::ui {

void DeferredBoxes::ShowErrorLater(const QString& text) {
  pending_.append(text);
  if (pending_.size() == 1)
    QMetaObject::invokeMethod(
        &context_, [this] { ShowPending(); }, Qt::QueuedConnection);
}

void DeferredBoxes::ShowPending() {
  // One at a time: a box queued while another is open is shown after it, not inside it.
  while (!pending_.isEmpty()) {
    const QString next = pending_.first();
    boxes_.ShowError(next);
    pending_.removeFirst();
  }
}

}  // namespace platform::ui
