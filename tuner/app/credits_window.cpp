/*
 * Builds a small frameless black window with the program's icon on the left and its name, version
 * and a line about its purpose in white on the right; sizes and positions go through Scaled, so
 * they keep their proportions.
 */
#include "tuner/app/credits_window.h"

#include <QLabel>
#include <QPalette>

#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form_scale.h"
#include "product_config.h"
#include "tuner/app/program_icon.h"

namespace tuner {

CreditsWindow::CreditsWindow() {
  setObjectName(QStringLiteral("Form3"));
  setFont(platform::ui::FormFont());  // before any control, as every window of the program
  platform::ui::SetAccessibleRole(this, QAccessible::Window);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(platform::ui::Scaled(QSize(320, 160)));
  // The labels inherit this palette from the window, which makes their text white without setting
  // each one.
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("LMDNImage1"));
  picture->setPixmap(ProgramIcon().pixmap(platform::ui::Scaled(QSize(64, 64))));
  // 48 above, 64 of picture and 48 below fill the height of 160.
  picture->setGeometry(platform::ui::Scaled(QRect(16, 48, 64, 64)));
  auto* title =
      new QLabel(QStringLiteral("Ovrelin v %1").arg(QLatin1String(product::kVersion)), this);
  title->setGeometry(platform::ui::Scaled(QRect(96, 48, 200, 20)));
  auto* note = new QLabel(QStringLiteral("Тюнер внешних модемов Zentrik"), this);
  note->setGeometry(platform::ui::Scaled(QRect(96, 76, 220, 20)));
}

}  // namespace tuner
