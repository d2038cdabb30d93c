// Builds controls the way the window definitions describe them: object name, parent, position
// and size in pixels, caption. Labels size themselves to their text, in whatever font they get.
// The pixels are the designed ones, drawn at the forms' scale (platform/ui/form_scale.h).
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace platform::ui::form {

QLabel* Label(QWidget* parent, const char* name, int x, int y, const QString& text);
// A flat button: no frame until the pointer is over it.
QToolButton* FlatButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                        const QString& text);
QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w, int h,
                    const QString& text);
QGroupBox* GroupBox(QWidget* parent, const char* name, int x, int y, int w, int h,
                    const QString& title);
QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w, int h = 21);
// A drop-down list without typing, nothing selected.
QComboBox* DropDownList(QWidget* parent, const char* name, int x, int y, int w,
                        const QStringList& items);

// A horizontal slider 33 pixels high with its range and starting value.
ui::Slider* Slider(QWidget* parent, const char* name, int x, int y, int w, int minimum, int maximum,
                   int value);

}  // namespace platform::ui::form
