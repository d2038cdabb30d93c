#include "tests/support/captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>

namespace test_support {
namespace {

// Room a push or tool button keeps round its caption for its frame.
constexpr int kButtonMargin = 4;

QString NameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

QString PlainCaption(QString text) {
  text.remove(QLatin1Char('&'));
  return text;
}

QString Size(const QString& what, const QSize& needed, const QSize& has) {
  return QStringLiteral("%1 %2 x %3 in %4 x %5")
      .arg(what)
      .arg(needed.width())
      .arg(needed.height())
      .arg(has.width())
      .arg(has.height());
}

// Where the caption's text is drawn, in the parent's coordinates; empty for a control without
// one. `fault` tells when the control is too small for its caption.
QRect CaptionRect(const QWidget* widget, QString* fault) {
  const QFontMetrics metrics(widget->font());
  const QRect g = widget->geometry();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
    // Laid out as the label lays itself out.
    const QRect area = label->contentsRect().translated(g.topLeft());
    const int flags = int(label->alignment()) | Qt::TextExpandTabs |
                      (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text = metrics.boundingRect(area, flags, label->text());
    if (!area.contains(text)) *fault = Size(QStringLiteral("text"), text.size(), area.size());
    return text & area;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    const QString text = PlainCaption(button->text());
    if (text.isEmpty()) return {};
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
      // Box and text from the left; the rest of the control is empty.
      const QSize needed = button->sizeHint();
      if (needed.width() > g.width()) *fault = Size(QStringLiteral("needs"), needed, g.size());
      return QRect(g.topLeft(), needed) & g;
    }
    QSize needed(metrics.horizontalAdvance(text) + 2 * kButtonMargin, metrics.height());
    if (!button->icon().isNull()) needed.rwidth() += button->iconSize().width() + kButtonMargin;
    if (needed.width() > g.width() || needed.height() > g.height())
      *fault = Size(QStringLiteral("needs"), needed, g.size());
    QRect text_rect(QPoint(), needed);
    text_rect.moveCenter(g.center());
    return text_rect & g;
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    const QString title = PlainCaption(group->title());
    if (title.isEmpty()) return {};
    const QSize needed(metrics.horizontalAdvance(title) + 4 * kButtonMargin, metrics.height());
    if (needed.width() > g.width()) *fault = Size(QStringLiteral("title"), needed, g.size());
    return QRect(g.topLeft(), needed) & g;
  }
  return {};
}

// What of a label's caption is painted: its text's box without the room the font keeps above
// and below its letters. Two labels whose lines touch in a font with a tall line do not hide
// each other's letters.
QRect InkRect(const QLabel* label, const QRect& caption) {
  const QFontMetrics metrics(label->font());
  int ascent = 0;
  int descent = 0;
  for (const QString& line : label->text().split(QLatin1Char('\n'))) {
    const QRect ink = metrics.tightBoundingRect(line);
    ascent = std::max(ascent, -ink.top());
    descent = std::max(descent, ink.bottom());
  }
  const int above = std::max(0, metrics.ascent() - ascent);
  const int below = std::max(0, metrics.descent() - descent);
  return caption.adjusted(0, above, 0, -below);
}

// Whether `above` paints over `caption` (parent's coordinates): a label paints only its text, a
// slider its groove and handle, a group box its frame; any other control its whole area.
bool Covers(const QWidget* above, const QRect& caption) {
  const QRect g = above->geometry();
  if (!g.intersects(caption)) return false;
  if (const auto* label = qobject_cast<const QLabel*>(above);
      label && !label->autoFillBackground()) {
    QString ignored;
    return InkRect(label, CaptionRect(above, &ignored)).intersects(caption);
  }
  if (const auto* slider = qobject_cast<const QSlider*>(above)) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QStyle* style = slider->style();
    const QRect painted =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider) |
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    return painted.translated(g.topLeft()).intersects(caption);
  }
  if (qobject_cast<const QGroupBox*>(above)) return !g.adjusted(2, 2, -2, -2).contains(caption);
  return true;
}

// Every line of a list whole and in view: as wide and as tall as its text and box need (the
// list's delegate says how much), inside the visible part of the list.
void CheckRows(const QListView* list, QStringList& faults) {
  const QAbstractItemModel* model = list->model();
  if (!model) return;
  const QRect view = list->viewport()->rect();
  for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
    const QModelIndex index = model->index(row, 0, list->rootIndex());
    const QSize needed = list->sizeHintForIndex(index);
    const QRect line = list->visualRect(index);
    const QString name = NameOf(list) + QStringLiteral(", line %1: ").arg(row + 1);
    if (needed.height() > line.height() || needed.width() > view.width())
      faults << name + Size(QStringLiteral("needs"), needed, QSize(view.width(), line.height()));
    if (!view.contains(line)) faults << name + QStringLiteral("not wholly in view");
  }
}

void Check(const QWidget* widget, QStringList& faults) {
  if (const auto* list = qobject_cast<const QListView*>(widget)) CheckRows(list, faults);
  const QWidget* parent = widget->parentWidget();
  // A control that its parent cuts is cut for the user however whole its caption is.
  if (parent && !parent->rect().contains(widget->geometry()))
    faults << NameOf(widget) + QStringLiteral(": cut by the edge of ") + NameOf(parent);
  QString fault;
  const QRect caption = CaptionRect(widget, &fault);
  if (!fault.isEmpty()) faults << NameOf(widget) + QStringLiteral(": ") + fault;
  if (caption.isEmpty() || !parent) return;
  if (!parent->rect().contains(caption))
    faults << NameOf(widget) + QStringLiteral(": runs past the edge of ") + NameOf(parent);
  // Later siblings lie above: one that paints over the caption hides part of it.
  const auto* label = qobject_cast<const QLabel*>(widget);
  const QRect painted = label ? InkRect(label, caption) : caption;
  const QObjectList siblings = parent->children();
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
    const auto* above = qobject_cast<const QWidget*>(siblings[i]);
    if (above && !above->isHidden() && !above->isWindow() && Covers(above, painted))
      faults << NameOf(widget) + QStringLiteral(": covered by ") + NameOf(above);
  }
}

void CheckTree(const QWidget* widget, QStringList& faults) {
  for (const QObject* child : widget->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (!w || w->isWindow() || w->isHidden()) continue;
    Check(w, faults);
    CheckTree(w, faults);
  }
}

}  // namespace

QStringList CaptionFaults(const QWidget* window) {
  QStringList faults;
  CheckTree(window, faults);
  return faults;
}

}  // namespace test_support
