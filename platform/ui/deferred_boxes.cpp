#include "platform/ui/deferred_boxes.h"

#include <QMetaObject>

namespace platform::ui {

void DeferredBoxes::ShowErrorLater(const QString& text) { Queue(true, text); }

void DeferredBoxes::ShowMessageLater(const QString& text) { Queue(false, text); }

void DeferredBoxes::Queue(bool error, const QString& text) {
  pending_.append({error, text});
  if (pending_.size() == 1)
    QMetaObject::invokeMethod(
        &context_, [this] { ShowPending(); }, Qt::QueuedConnection);
}

void DeferredBoxes::ShowPending() {
  // One at a time: a box queued while another is open is shown after it, not inside it.
  while (!pending_.isEmpty()) {
    const Pending next = pending_.first();
    if (next.error)
      boxes_.ShowError(next.text);
    else
      boxes_.ShowMessage(next.text);
    pending_.removeFirst();
  }
}

}  // namespace platform::ui
