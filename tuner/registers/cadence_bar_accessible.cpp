/*
 * Presents a cadence bar and its two edges to accessibility as sliders and announces their
 * changes. EdgeSlider holds the value logic for one edge and gets the widget through Bar(), which
 * both the bar's interface and the child items supply. Reading goes from the bar's geometry
 * through EdgePlace() to a number ten times as large; writing divides by ten and ends in the
 * MoveRequested signal, so no code here moves an edge itself. The announcing functions read the
 * bar as it stands, so they belong after a change, and they use the same child numbers and scale.
 */
#include "tuner/registers/cadence_bar_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/accessible_factory.h"
#include "platform/ui/accessible_items.h"
#include "platform/ui/form_scale.h"
#include "tuner/registers/busy_editor_widgets.h"

namespace tuner {
namespace {

// These numbers serve child(), the EdgeItem constructor and the announced events alike, so the
// order of the children can only change in all of them together.
constexpr int kStartChild = 0;
constexpr int kEndChild = 1;
// The labels show a register value times ten.
constexpr double kLabelUnit = 10;

// One edge of a bar as a value, in the units its label shows.
class EdgeSlider : public QAccessibleValueInterface {
 public:
  explicit EdgeSlider(Edge edge) : edge_(edge) {}

  QVariant currentValue() const override { return Shown(EdgePlace(edge_, Bar()->Bar())); }
  // The limits are worked out from the bar's present geometry at each call, so they shift as the
  // edges move.
  QVariant minimumValue() const override { return Shown(Reach().lowest); }
  QVariant maximumValue() const override { return Shown(Reach().highest); }
  QVariant minimumStepSize() const override { return kLabelUnit; }
  void setCurrentValue(const QVariant& value) override {
    // Turns label units back into a whole place: 74 gives 7.4 and so 7, while 75 gives 7.5 and so
    // 8, as std::round takes halves away from zero.
    const double place = std::round(value.toDouble() / kLabelUnit);
    // NaN and infinity are dropped, and the clamp keeps the number inside qint64, since converting
    // a double beyond its range is undefined. The limits of Reach() are not applied here: the
    // signal carries the place as it was asked for.
    if (std::isfinite(place)) Move(static_cast<qint64>(std::clamp(place, -1e15, 1e15)));
  }

 protected:
  virtual CadenceBarWidget* Bar() const = 0;
  Edge EdgeOf() const { return edge_; }
  QString ShownText() const { return ValueLabelText(EdgePlace(edge_, Bar()->Bar())); }
  // Counts from the edge's present place, so one step changes the shown value by ten, the same as
  // minimumStepSize().
  void Step(int direction) { Move(EdgePlace(edge_, Bar()->Bar()) + direction); }
  // The label that shows the value, which the slider controls (AT-SPI: controller-for).
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> ValueLabel() const {
    QLabel* label = Bar()->Labels(edge_).value;
    if (!label) return {};
    return {{QAccessible::queryAccessibleInterface(label), QAccessible::Controlled}};
  }

 private:
  static QVariant Shown(qint64 place) { return place * kLabelUnit; }
  EdgeRange Reach() const { return ReachOf(edge_, Bar()->LastX(), Bar()->Bar()); }
  // Only asks for the move. The value read back stays the old one until a receiver of the signal
  // has changed the bar.
  void Move(qint64 place) { emit Bar()->MoveRequested(edge_, place); }

  Edge edge_;
};

// The start or the end.
class EdgeItem : public platform::ui::AccessibleItem<CadenceBarWidget>, public EdgeSlider {
 public:
  EdgeItem(CadenceBarWidget* bar, int index)
      : AccessibleItem(bar, index), EdgeSlider(index == kStartChild ? Edge::kStart : Edge::kEnd) {}

  // The value interface is a second base class, with an address of its own inside the object. The
  // cast has to come before the conversion to void*, or the caller would read the wrong part of
  // the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return AccessibleItem::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    // isValid() comes before any use of Owner(); rect(), state(), relations() and doAction() keep
    // the same order.
    if (!isValid()) return {};
    if (t == QAccessible::Value) return ShownText();
    const QLabel* caption = Owner()->Labels(EdgeOf()).caption;
    return t == QAccessible::Name && caption ? caption->text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Slider; }
  // The few pixels where a press grabs the edge.
  QRect rect() const override {
    if (!isValid()) return {};
    const int start = platform::ui::Scaled(static_cast<int>(kStartGrip));
    const int end = platform::ui::Scaled(static_cast<int>(kEndGrip));
    // The start's grip lies at the left edge and the end's at the right: with a width of 200 and
    // an end grip of 6, the end covers x from 194 to 199.
    const QRect grip = EdgeOf() == Edge::kStart
                           ? QRect(0, 0, start, Owner()->height())
                           : QRect(Owner()->width() - end, 0, end, Owner()->height());
    // Accessibility works in screen coordinates, and childAt() compares its point with this
    // rectangle directly.
    return QRect(Owner()->mapToGlobal(grip.topLeft()), grip.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = true;
    // The end never reports focus, because the bar itself stands for the end while it has the
    // keyboard. This condition has to agree with focusChild().
    s.focused = EdgeOf() == Edge::kStart && Owner()->hasFocus() && Owner()->StartStepped();
    s.disabled = !Owner()->isEnabled();
    s.invisible = !Owner()->isVisible();
    return s;
  }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    // The decltype gives the empty list the same type as ValueLabel(), which the conditional
    // operator needs.
    return isValid() && (match & QAccessible::Controlled) ? ValueLabel() : decltype(ValueLabel()){};
  }

  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  void doAction(const QString& name) override {
    if (!isValid() || !Owner()->isEnabled()) return;
    if (name == increaseAction()) Step(1);
    if (name == decreaseAction()) Step(-1);
  }

 protected:
  CadenceBarWidget* Bar() const override { return Owner(); }
  int Count(const CadenceBarWidget&) const override { return 2; }
};

// The bar: a slider whose value is its end, as the arrow keys move the end.
class CadenceBarAccessible : public QAccessibleWidget, public EdgeSlider {
 public:
  explicit CadenceBarAccessible(CadenceBarWidget* bar)
      : QAccessibleWidget(bar, QAccessible::Slider), EdgeSlider(Edge::kEnd) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    // Only the value is replaced; the name and the other texts come from QAccessibleWidget.
    if (t == QAccessible::Value) return ShownText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // The items come from edges_, which indexOfChild() also asks, so a child made elsewhere would
    // not be found there.
    return edges_.At(index, [this](int i) { return new EdgeItem(Bar(), i); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return edges_.IndexOf(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The start is tried first, so it wins where the grips of a very narrow bar overlap. A point
    // between the grips belongs to no child and gives null.
    for (int i = 0; i < childCount(); ++i)
      if (child(i)->rect().contains(x, y)) return child(i);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->StartStepped() ? child(kStartChild) : nullptr;
  }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    // The base class's relations are kept, and the value label is added to them only when the
    // caller's filter asks for it.
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Controlled) found.append(ValueLabel());
    return found;
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
  }
  void doAction(const QString& name) override {
    if (name == increaseAction())
      Step(1);
    else if (name == decreaseAction())
      Step(-1);
    else
      QAccessibleWidget::doAction(name);
  }

 protected:
  // The cast holds because the constructor accepts nothing but a CadenceBarWidget.
  CadenceBarWidget* Bar() const override { return static_cast<CadenceBarWidget*>(widget()); }

 private:
  platform::ui::AccessibleItems edges_;
};

// Sends the edge's present value in label units. The event names the widget and a child number,
// where -1 means the bar itself.
void AnnounceValue(CadenceBarWidget* bar, int child, Edge edge) {
  QAccessibleValueChangeEvent event(bar, EdgePlace(edge, bar->Bar()) * kLabelUnit);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallCadenceBarAccessible() {
  platform::ui::InstallAccessible<CadenceBarWidget, CadenceBarAccessible>();
}

void AnnounceEdgeValues(CadenceBarWidget* bar, EdgeMoves moves) {
  if (moves.start) AnnounceValue(bar, kStartChild, Edge::kStart);
  // The end's value is held by two interfaces, the bar and its second child, so its move is
  // announced for both.
  if (moves.end) {
    AnnounceValue(bar, -1, Edge::kEnd);
    AnnounceValue(bar, kEndChild, Edge::kEnd);
  }
}

void AnnounceFollowedEdge(CadenceBarWidget* bar) {
  if (!bar->hasFocus()) return;
  QAccessibleEvent event(bar, QAccessible::Focus);
  // Without a child number the event puts the focus on the bar itself, which is how it returns
  // from the start.
  if (bar->StartStepped()) event.setChild(kStartChild);
  QAccessible::updateAccessibility(&event);
}

}  // namespace tuner
