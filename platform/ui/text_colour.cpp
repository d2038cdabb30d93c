#include "platform/ui/text_colour.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <functional>

#include "platform/ui/contrast.h"

namespace platform::ui {
namespace {

const QString kKeeperName = QStringLiteral("readable text colour");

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
    const QColor background = palette.color(QPalette::Active, control_->backgroundRole());
    const QColor colour = ReadableOn(wanted_(palette), background);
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
