#include "tuner/app/credits_window.h"

#include <QLabel>
#include <QPalette>

#include "product_config.h"
#include "tuner/app/program_icon.h"

namespace tuner {

CreditsWindow::CreditsWindow() {
  setObjectName(QStringLiteral("Form3"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(320, 160);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("LMDNImage1"));
  picture->setPixmap(ProgramIcon().pixmap(64, 64));
  picture->setGeometry(16, 48, 64, 64);
  auto* title =
      new QLabel(QStringLiteral("Ovrelin v %1").arg(QLatin1String(product::kVersion)), this);
  title->setGeometry(96, 48, 200, 20);
  auto* note = new QLabel(QStringLiteral("Тюнер внешних модемов Zentrik"), this);
  note->setGeometry(96, 76, 220, 20);
}

}  // namespace tuner
