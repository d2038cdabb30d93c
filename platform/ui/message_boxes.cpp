#include "platform/ui/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/application.h"

namespace platform::ui {
namespace {

// A box in the windows' own font at their scale, as a desktop's font for boxes would have it
// look unlike them.
struct Box : QMessageBox {
  Box(Icon icon, const QString& text, StandardButtons buttons)
      : QMessageBox(icon, ApplicationTitle(), text, buttons) {
    setFont(FormFont());
  }
};

}  // namespace

void ShownBoxes::ShowMessage(const QString& text) {
  Box box(QMessageBox::NoIcon, text, QMessageBox::Ok);
  box.exec();
}

void ShownBoxes::ShowError(const QString& text) {
  Box box(QMessageBox::Critical, text, QMessageBox::Ok);
  box.exec();
}

bool ShownBoxes::AskYesNo(const QString& text) {
  Box box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
  // In Russian whatever translation is loaded; No by default, so that Enter never starts what the
  // question guards.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace platform::ui
