/*
 * Creates each control under the given parent, which owns it from then on, and hands it back for
 * the caller to wire up. Coordinates arrive in designed pixels and are scaled here, so callers
 * must not scale them first. Labels get only a position; the other controls pass through Place(),
 * which sets name and geometry.
 */
#include "platform/ui/form.h"

#include "platform/ui/form_scale.h"
#include "platform/ui/text_fit.h"

namespace platform::ui::form {
namespace {

// Returns the widget under its own type, so that a builder can go on setting it up without a cast.
template <class W>
W* Place(W* widget, const char* name, int x, int y, int w, int h) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(Scaled(QRect(x, y, w, h)));
  return widget;
}

}  // namespace

QLabel* Label(QWidget* parent, const char* name, int x, int y, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Rounds as the corner of a scaled rectangle does, so a label and a control designed at the same
  // x still line up.
  label->move(Scaled(QPoint(x, y)));
  platform::ui::SizeToText(label);
  return label;
}

QToolButton* FlatButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                        const QString& text) {
  auto* button = Place(new QToolButton(parent), name, x, y, w, h);
  button->setText(text);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w, int h,
                    const QString& text) {
  return Place(new QPushButton(text, parent), name, x, y, w, h);
}

QGroupBox* GroupBox(QWidget* parent, const char* name, int x, int y, int w, int h,
                    const QString& title) {
  return Place(new QGroupBox(title, parent), name, x, y, w, h);
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w, int h) {
  return Place(new QLineEdit(parent), name, x, y, w, h);
}

QComboBox* DropDownList(QWidget* parent, const char* name, int x, int y, int w,
                        const QStringList& items) {
  auto* combo = Place(new QComboBox(parent), name, x, y, w, 21);
  combo->addItems(items);
  // Must follow addItems(): a combo box selects its first item by itself when items are added to
  // an empty list.
  combo->setCurrentIndex(-1);
  return combo;
}

ui::Slider* Slider(QWidget* parent, const char* name, int x, int y, int w, int minimum, int maximum,
                   int value) {
  auto* slider = Place(new ui::Slider(parent), name, x, y, w, 33);
  slider->setRange(minimum, maximum);
  slider->SetValue(value);
  return slider;
}

}  // namespace platform::ui::form
