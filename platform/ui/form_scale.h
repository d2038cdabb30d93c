// The forms are drawn in pixels for a desktop whose general font is Qt's own default, 9 points.
// Where the desktop's font is larger, every form is drawn larger as a whole, by the ratio of the
// two: its geometry and its font alike, so that the layout holds and nothing is scaled twice.
// Never smaller than drawn, and never so large that the program's largest window leaves the
// screen's work area. Every designed pixel of the forms passes through Scaled() once: the form
// builders (platform/ui/form.h), the form font (platform/ui/application.h) and the few windows
// that place controls as they run.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform::ui {

// Qt's own general font, with which the forms keep the size they were drawn at.
inline constexpr double kDesignedFontPoints = 9;

// The scale for a desktop general font of `desktop_points` (0 or less where none is known), with
// `largest` the designed outer size of the program's largest window and `work_area` the screen's
// (either empty where not known: no bound).
double FormScaleFor(double desktop_points, const QSize& largest, const QSize& work_area);

// The scale in force: 1 until the application sets it at start, before any window is built.
double FormScale();
void SetFormScale(double scale);

// Designed pixels as drawn. A rectangle is scaled by its edges, so that controls that touch as
// designed touch as drawn.
int Scaled(int designed);
QPoint Scaled(const QPoint& designed);
QSize Scaled(const QSize& designed);
QRect Scaled(const QRect& designed);

// The designed pixel that a drawn one lies in (its centre), for controls whose pixels are units
// (the cadence editor's bars).
int DesignedAt(int drawn);

}  // namespace platform::ui
