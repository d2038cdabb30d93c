#include "platform/ui/check_list.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <cmath>

#include "platform/ui/check_list_accessible.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/style_lines.h"

namespace platform::ui {
namespace {

// Draws each line as a bare check box and its text with one pixel around the box and two after
// it. The style's own item layout adds focus-frame margins that leave the longest bit names
// elided in a list as narrow as the forms made it.
class CompactCheckDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The box and where the text begins, from the line's left edge, at the forms' scale.
  static int Box() { return Scaled(11); }
  static int TextLeft() { return Scaled(1) + Box() + Scaled(2); }

  static QRect BoxRect(const QRect& item) {
    return QRect(item.left() + Scaled(1), item.top() + (item.height() - Box()) / 2, Box(), Box());
  }

  // A line is as tall as the font's line, one pixel to spare, and never lower than its box.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics& metrics = option.fontMetrics;
    const QString text = index.data(Qt::DisplayRole).toString();
    return QSize(TextLeft() + metrics.horizontalAdvance(text),
                 std::max(Box() + 2, metrics.height() + 1));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();

    QStyleOptionViewItem background = opt;
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QStyleOptionViewItem box = opt;
    box.rect = BoxRect(opt.rect);
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    // Fusion outlines the box in a darker shade of the window colour, which vanishes on a dark
    // list: there the box gets an outline of its own, half way from the list's colour to the
    // text's.
    const QColor base = opt.palette.color(group, QPalette::Base);
    const QColor ink = opt.palette.color(group, QPalette::Text);
    if (base.lightnessF() < ink.lightnessF()) {
      painter->save();
      painter->setPen(QColor::fromRgbF((base.redF() + ink.redF()) / 2,
                                       (base.greenF() + ink.greenF()) / 2,
                                       (base.blueF() + ink.blueF()) / 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(box.rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(opt.palette.color(group, role));
    painter->setFont(opt.font);
    const QRect text = opt.rect.adjusted(TextLeft(), 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, opt.text);
    painter->restore();
  }

  // A click on the drawn box toggles the line; keys are left to the base class.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !BoxRect(option.rect).contains(mouse->position().toPoint()) ||
            !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
          return false;
        if (event->type() != QEvent::MouseButtonRelease) return true;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      }
      default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
  }
};

}  // namespace

CheckList::CheckList(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setItemDelegate(new CompactCheckDelegate(this));
  InstallCheckListAccessible();
  // A screen reader says "checked" when a line is checked, whoever checked it.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!QAccessible::isActive()) return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(this, checked);
    event.setChild(row(item));
    QAccessible::updateAccessibility(&event);
  });
}

void CheckList::SetItems(const QStringList& texts) {
  clear();
  for (const QString& text : texts) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    if (!line_names_.isEmpty())
      item->setData(Qt::AccessibleTextRole, line_names_.arg(QString::number(row(item)), text));
  }
}

QStringList CheckList::Items() const {
  QStringList out;
  for (int i = 0; i < count(); ++i) out << item(i)->text();
  return out;
}

bool CheckList::event(QEvent* event) {
  // The list's own paint event draws its frame; the lines are drawn in the viewport's.
  if (event->type() == QEvent::Paint && frameWidth() == 1) {
    PaintFrame();
    return true;
  }
  return QListWidget::event(event);
}

void CheckList::PaintFrame() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The style's frame at whole pixels, for its colour.
  const auto frame = [this, &option](const QPalette& palette) {
    QStyleOptionFrame drawn = option;
    drawn.palette = palette;
    drawn.state &=
        ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_MouseOver);
    drawn.rect = QRect(QPoint(0, 0), size());
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style()->drawPrimitive(QStyle::PE_Frame, &drawn, &painter, this);
    return image;
  };
  const QImage drawn = frame(option.palette);
  QColor colour = LineColourOverride(style(), "list frame", drawn, option.palette, frame);
  if (!colour.isValid()) colour = drawn.pixelColor(0, height() / 2);

  // Drawn in the screen's pixels: the outermost ones wholly inside the list, which the viewport,
  // a whole point further in, never covers; between them and the viewport the list's colour.
  QPainter painter(this);
  const QRectF area = painter.deviceTransform().mapRect(QRectF(rect()));
  painter.setWorldTransform(painter.deviceTransform().inverted());
  const int left = static_cast<int>(std::ceil(area.left()));
  const int top = static_cast<int>(std::ceil(area.top()));
  const int right = static_cast<int>(std::floor(area.right())) - 1;
  const int bottom = static_cast<int>(std::floor(area.bottom())) - 1;
  painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)),
                   option.palette.brush(QPalette::Base));
  for (const QRect& side : {QRect(QPoint(left, top), QPoint(right, top)),
                            QRect(QPoint(left, bottom), QPoint(right, bottom)),
                            QRect(QPoint(left, top), QPoint(left, bottom)),
                            QRect(QPoint(right, top), QPoint(right, bottom))})
    painter.fillRect(side, colour);
}

bool CheckList::Checked(int index) const { return item(index)->checkState() == Qt::Checked; }

void CheckList::SetChecked(int index, bool checked) {
  item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace platform::ui
