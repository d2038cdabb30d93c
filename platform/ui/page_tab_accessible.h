// What accessibility sees of a PageTabStrip: a page tab list whose children are one page tab
// per tab, named by its caption, that a screen reader or a test selects with the press action.
#pragma once

namespace platform::ui {

// Installs the accessibility factory for PageTabStrip; the first strip does it.
void InstallPageTabAccessible();

}  // namespace platform::ui
