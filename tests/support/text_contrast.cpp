#include "tests/support/text_contrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "platform/ui/contrast.h"

namespace test_support {
namespace {

// The colour that covers most of the control's area in the window's own rendering, the text's
// colour and a frame's few pixels round the edge left out: what the text is read against.
QColor Background(const QImage& window, const QRect& area, const QColor& text) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (window.valid(x, y)) ++counts[window.pixel(x, y)];
  counts.remove(text.rgb());
  QRgb most = 0;
  int most_count = -1;
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    if (it.value() > most_count) {
      most = it.key();
      most_count = it.value();
    }
  return QColor::fromRgb(most);
}

// The contrast of `control`'s own text colour with what `window` paints behind it now: a fault
// line below 4.5:1, `state` saying in which state of the control, else nothing.
QString Fault(QWidget* window, QWidget* control, const QString& state) {
  const QImage rendered = window->grab().toImage();
  const qreal scale = rendered.devicePixelRatio();
  const QColor text = control->palette().color(QPalette::Active, control->foregroundRole());
  constexpr int kFrame = 3;
  const QRect area = QRect(control->mapTo(window, QPoint(0, 0)) * scale, control->size() * scale)
                         .adjusted(kFrame, kFrame, -kFrame, -kFrame);
  const QColor background = Background(rendered, area, text);
  const double ratio = platform::ui::ContrastRatio(text, background);
  if (ratio >= platform::ui::kReadableContrast) return {};
  return QStringLiteral("%1%2: %3 on %4, %5:1")
      .arg(control->objectName(), state, text.name(), background.name())
      .arg(ratio, 0, 'f', 2);
}

}  // namespace

QStringList ColouredTextFaults(QWidget* window, const QPalette& scheme,
                               const QStringList& coloured) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return {window->objectName() + ": never shown"};
  QApplication::setPalette(scheme);
  // The new scheme reaches the windows through the event loop.
  if (!QTest::qWaitFor([&] {
        return window->palette().color(QPalette::Window) == scheme.color(QPalette::Window);
      }))
    return {window->objectName() + ": the scheme never arrived"};

  QStringList checked;
  QStringList faults;
  const auto note = [&faults](const QString& fault) {
    if (!fault.isEmpty()) faults << fault;
  };
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control)) continue;
    if (!control->isVisible() || !control->isEnabled()) continue;
    // Only text in a colour of its own; the scheme's own text colour is the scheme's affair.
    if (!(control->palette().resolveMask() & (quint64(1) << control->foregroundRole()))) continue;
    checked << control->objectName();
    note(Fault(window, control, {}));
    // A button's face changes under the pointer and as it is pressed: the text reads on each.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      QTest::mouseMove(button);
      if (!QTest::qWaitFor([button] { return button->underMouse(); }))
        faults << button->objectName() + QStringLiteral(": the pointer never came over it");
      note(Fault(window, button, QStringLiteral(" under the pointer")));
      button->setDown(true);
      note(Fault(window, button, QStringLiteral(" pressed")));
      button->setDown(false);
      QTest::mouseMove(window, QPoint(0, 0));
    }
  }
  for (const QString& name : coloured)
    if (!checked.contains(name)) faults << name + QStringLiteral(": no text colour of its own");
  return faults;
}

}  // namespace test_support
