#include "tuner/app/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace tuner {

QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A modem case with its row of indicator lamps.
  painter.setBrush(QColor(40, 60, 110));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 9, 28, 14), 3, 3);
  painter.setBrush(QColor(120, 230, 120));
  for (int i = 0; i < 4; ++i) painter.drawEllipse(QRectF(6 + i * 6, 17, 3, 3));
  return QIcon(pixmap);
}

}  // namespace tuner
