// Icons read from PNG files as PNGs, each size decoded when it is first drawn. A QIcon given
// files decodes every one of them at once, and its reader, left to find the format, first loads
// every image plugin installed: on the way to a program's first window that took as long as
// building the rest of the window.
#pragma once

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStyle>

namespace platform::ui {

// An icon of the PNG files by their size in pixels (square pictures).
QIcon PngIcon(QMap<int, QString> files_by_size);

// One of the pictures that Qt's widgets carry for the style's standard icons, named by its
// file's stem ("viewdetailed" for viewdetailed-16.png, -32 and -128), read as PNG icons are;
// the style's own icon `fallback` where this Qt carries no such files.
QIcon CommonStylePicture(const QString& stem, const QStyle& style, QStyle::StandardPixmap fallback);

}  // namespace platform::ui
