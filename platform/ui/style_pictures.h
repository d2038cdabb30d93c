// Pictures a style draws with, read ahead as what they are. The Fusion style draws a group box's
// frame from a PNG that it loads by name alone, and a reader left to find a file's format first
// loads every image plugin installed (gif, ico, jpeg and their libraries): on the way to a first
// window that holds a group box, that took longer than painting the whole window.
#pragma once

namespace platform::ui {

// Loads the style's pictures as PNGs into the pixmap cache, where the style then finds them by
// their names. Nothing for a picture that this Qt does not carry.
void CacheStylePictures();

}  // namespace platform::ui
