#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
  bool AskYesNo(const QString& text) override {
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No);
    // In Russian whatever translation is loaded; No by default, so that Enter never starts what
    // the question guards.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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

bool RecordingBoxes::AskYesNo(const QString& text) {
  boxes.append({Kind::kQuestion, text, Caption()});
  return answer_yes;
}

QStringList RecordingBoxes::TextsOf(Kind kind) const {
  QStringList out;
  for (const Box& b : boxes)
    if (b.kind == kind) out << b.text;
  return out;
}

QStringList RecordingBoxes::Errors() const { return TextsOf(Kind::kError); }
QStringList RecordingBoxes::Messages() const { return TextsOf(Kind::kMessage); }
QStringList RecordingBoxes::Questions() const { return TextsOf(Kind::kQuestion); }

}  // namespace platform::ui
