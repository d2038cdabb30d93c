/*
 * Deletes the registered items by their stored ids, and finds an item's index by comparing
 * interface pointers, giving -1 for a stranger.
 */
#include "platform/ui/accessible_items.h"

namespace platform::ui {

AccessibleItems::~AccessibleItems() {
  for (QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleItems::IndexOf(const QAccessibleInterface* child) const {
  for (auto it = ids_.constBegin(); it != ids_.constEnd(); ++it)
    if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
  return -1;
}

}  // namespace platform::ui
