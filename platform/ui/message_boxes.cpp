#include "platform/ui/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/application.h"

namespace platform::ui {

void ShownBoxes::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
  box.exec();
}

void ShownBoxes::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
  box.exec();
}

bool ShownBoxes::AskYesNo(const QString& text) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                  QMessageBox::Yes | QMessageBox::No);
  // In Russian whatever translation is loaded; No by default, so that Enter never starts what the
  // question guards.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace platform::ui
