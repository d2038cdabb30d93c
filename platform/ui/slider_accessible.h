// What accessibility sees of a platform::ui::Slider: a slider whose value, minimum and maximum
// are what the window shows (Slider::ValueText), whose increase and decrease move it as the
// user's own move, and which names the label showing its value as the one it controls.
#pragma once

namespace platform::ui {

// Installs the accessibility factory for Slider; the first slider does it.
void InstallSliderAccessible();

}  // namespace platform::ui
