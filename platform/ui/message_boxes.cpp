#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/application.h"

namespace platform::ui {
namespace {

QString Caption() { return ApplicationTitle(); }

class RealBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, Caption(), text, QMessageBox::Ok);
    box.exec();
  }
  void ShowError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, Caption(), text, QMessageBox::Ok);
    box.exec();
  }
};

RealBoxes real_boxes;
MessageBoxes* current = &real_boxes;

}  // namespace

MessageBoxes& Boxes() { return *current; }

ScopedBoxes::ScopedBoxes(MessageBoxes& boxes) : previous_(current) { current = &boxes; }
ScopedBoxes::~ScopedBoxes() { current = previous_; }

void RecordingBoxes::ShowMessage(const QString& text) {
  boxes.append({Kind::kMessage, text, Caption()});
}
void RecordingBoxes::ShowError(const QString& text) {
  boxes.append({Kind::kError, text, Caption()});
}

QStringList RecordingBoxes::Errors() const {
  QStringList out;
  for (const Box& b : boxes)
    if (b.kind == Kind::kError) out << b.text;
  return out;
}

QStringList RecordingBoxes::Messages() const {
  QStringList out;
  for (const Box& b : boxes)
    if (b.kind == Kind::kMessage) out << b.text;
  return out;
}

}  // namespace platform::ui
