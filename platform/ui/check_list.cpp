#include "platform/ui/check_list.h"

namespace platform::ui {

CheckList::CheckList(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setStyleSheet(QStringLiteral("QListView::indicator { width: 11px; height: 11px; }"));
}

void CheckList::SetItems(const QStringList& texts) {
  clear();
  for (const QString& text : texts) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setSizeHint(QSize(0, kItemHeight));
  }
}

QStringList CheckList::Items() const {
  QStringList out;
  for (int i = 0; i < count(); ++i) out << item(i)->text();
  return out;
}

bool CheckList::Checked(int index) const { return item(index)->checkState() == Qt::Checked; }

void CheckList::SetChecked(int index, bool checked) {
  item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace platform::ui
