#include "platform/ui/text_colour.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <functional>

#include "platform/ui/contrast.h"

namespace platform::ui {
namespace {

const QString kKeeperName = QStringLiteral("readable text colour");

// What the text is read against: a push button's face as the style paints it (lighter than the
// palette's button colour on a dark scheme, and shaded from top to bottom), every shade inside its
// frame, with the pointer away, over it (lighter again on a dark scheme) and pressing it; for any
// other control the palette's colour behind it.
QList<QColor> DrawnBackgrounds(QWidget* control) {
  const auto* button = qobject_cast<QPushButton*>(control);
  if (!button || button->isFlat())
    return {control->palette().color(QPalette::Active, control->backgroundRole())};
  QStyleOptionButton option;
  option.initFrom(button);
  option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
  option.rect = QRect(QPoint(0, 0), button->size().expandedTo(QSize(40, 20)));
  QList<QColor> colours;
  const QStyle::State states[] = {QStyle::State_None, QStyle::State_MouseOver,
                                  QStyle::State_Sunken | QStyle::State_MouseOver};
  for (const QStyle::State state : states) {
    QStyleOptionButton face_option = option;
    face_option.state |= state;
    QImage face(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(control->palette().color(QPalette::Active, QPalette::Window));
    QPainter painter(&face);
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &face_option, &painter, button);
    painter.end();
    const int x = face.width() / 2;
    constexpr int kFrame = 3;
    for (int y = kFrame; y < face.height() - kFrame; ++y)
      if (!colours.contains(face.pixelColor(x, y))) colours << face.pixelColor(x, y);
  }
  return colours;
}

// Keeps the control's text colour readable: once now, and again after every change of the
// palette it inherits.
class ReadableText : public QObject {
 public:
  ReadableText(QWidget* control, std::function<QColor(const QPalette&)> wanted)
      : QObject(control), control_(control), wanted_(std::move(wanted)) {
    setObjectName(kKeeperName);
    Apply();
    control->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange && !applying_) Apply();
    return false;
  }

 private:
  void Apply() {
    applying_ = true;
    QPalette palette = control_->palette();
    // Readable on every shade of the background, each step moving it only further.
    QColor colour = wanted_(palette);
    for (const QColor& background : DrawnBackgrounds(control_))
      colour = ReadableOn(colour, background);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, control_->foregroundRole(), colour);
    control_->setPalette(palette);
    applying_ = false;
  }

  QWidget* control_;
  std::function<QColor(const QPalette&)> wanted_;
  bool applying_ = false;
};

void Keep(QWidget* control, std::function<QColor(const QPalette&)> wanted) {
  // A second call replaces the first.
  delete control->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly);
  new ReadableText(control, std::move(wanted));
}

}  // namespace

void SetReadableTextColour(QWidget* control, const QColor& wanted) {
  Keep(control, [wanted](const QPalette&) { return wanted; });
}

void SetReadableLinkColour(QWidget* control) {
  Keep(control,
       [](const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Link); });
}

QColor TextColourOf(const QWidget* control) {
  return control->palette().color(QPalette::Active, control->foregroundRole());
}

}  // namespace platform::ui
