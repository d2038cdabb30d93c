/*
 * Translates between a slider's positions and the numbers the window shows for them. The value,
 * minimum and maximum are read by turning a position into its shown text and that text into a
 * number; a value set from outside goes the other way, by a search through the positions. Nothing
 * is cached, so a new range or text function counts from the next query on.
 */
#include "platform/ui/slider_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <algorithm>

#include "platform/ui/accessible_factory.h"
#include "platform/ui/slider.h"

namespace platform::ui {
namespace {

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(Slider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the pointer becomes void*: the value interface is the second base,
    // and its address differs from that of the object's first base.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Shown(slider()->value());
    return QAccessibleWidget::text(t);
  }

  // The shown values; a scale that runs from the right ("-20" ... "-3") still has its minimum
  // and maximum the right way round.
  QVariant currentValue() const override { return Number(slider()->value()); }
  QVariant minimumValue() const override {
    return std::min(Number(slider()->minimum()), Number(slider()->maximum()));
  }
  QVariant maximumValue() const override {
    return std::max(Number(slider()->minimum()), Number(slider()->maximum()));
  }
  QVariant minimumStepSize() const override { return 1; }
  void setCurrentValue(const QVariant& value) override {
    // If position 19 shows "-4", setting -4 moves the slider to 19. The match is exact, so a
    // number that no position shows moves nothing.
    for (int position = slider()->minimum(); position <= slider()->maximum(); ++position)
      if (Number(position) == value.toDouble()) slider()->MoveTo(position);
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
  }
  void doAction(const QString& name) override {
    // One step here is the slider's singleStep, and QSlider stops it at the ends of the range.
    if (name == increaseAction())
      slider()->MoveBy(1);
    else if (name == decreaseAction())
      slider()->MoveBy(-1);
    else
      QAccessibleWidget::doAction(name);
  }

  // The label that shows the value is controlled by the slider (AT-SPI: controller-for).
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    // `match` is a mask that may ask for several relations at once, hence the bit test. The label
    // is null where none was given or it has since been destroyed.
    if ((match & QAccessible::Controlled) && slider()->ValueLabel())
      found.append(
          {QAccessible::queryAccessibleInterface(slider()->ValueLabel()), QAccessible::Controlled});
    return found;
  }

 private:
  Slider* slider() const { return static_cast<Slider*>(widget()); }
  QString Shown(int position) const { return slider()->ValueText(position); }
  // Text that is not wholly a number, such as one with a unit, gives 0.
  double Number(int position) const { return Shown(position).toDouble(); }
};

}  // namespace

void InstallSliderAccessible() { InstallAccessible<Slider, SliderAccessible>(); }

}  // namespace platform::ui
