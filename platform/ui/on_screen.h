// Running something once windows are on screen: shown and exposed (mapped and given their first
// paint), which on a real display comes some time after show().
#pragma once

#include <QList>
#include <QObject>
#include <QWidget>
#include <functional>

namespace platform::ui {

// Runs `action` once from the event loop when every window of `windows` (each shown already) is
// visible and exposed; queued at once when they are so now. Nothing runs when `context` or one of
// the windows is destroyed first.
void WhenOnScreen(const QList<QWidget*>& windows, QObject* context, std::function<void()> action);

}  // namespace platform::ui
