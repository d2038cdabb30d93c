#include "installer/firmware_choice_window.h"

#include <QDir>

#include "installer/firmware/firmware_preparation.h"
#include "installer/firmware/scramble_key.h"
#include "installer/window_look.h"
#include "installer/wizard_window.h"
#include "platform/shell/shell.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "product_config.h"

namespace installer {
namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(left, top, width, 25);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, int top,
                        int width) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  box->move(16, top);
  box->adjustSize();
  box->resize(std::max(width, box->width()), box->height());
  return box;
}

}  // namespace

TForm3::TForm3(TForm1& wizard, FileSystem& files)
    : QWidget(&wizard, Qt::Tool), wizard_(wizard), files_(files) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Выбор микропрограммы"));
  setFont(WindowFont(kTextPixels));
  setFixedSize(389, 123);

  Label1 = new QLabel(QStringLiteral("Пожалуйста выберите интересующую Вас версию микропрограммы"),
                      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(16, 8);
  Label1->adjustSize();
  CheckBox1 = MakeCheckBox(this, "CheckBox1", QStringLiteral("Qirel Edition. Beta 35"), 32, 129);
  BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("Лист изменений"), 160, 24, 209);
  CheckBox2 = MakeCheckBox(this, "CheckBox2", QStringLiteral("Xandor Edition. Beta 35"), 64, 145);
  BitBtn2 = MakeButton(this, "BitBtn2", QStringLiteral("Лист изменений"), 160, 56, 209);
  BitBtn3 = MakeButton(this, "BitBtn3", kPrepareCaption, 16, 88, 353);

  using platform::ui::Guard;
  connect(BitBtn1, &QPushButton::clicked, this, Guard([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guard([this] { BitBtn2Click(); }));
  connect(BitBtn3, &QPushButton::clicked, this, Guard([this] { BitBtn3Click(); }));
}

void TForm3::ShowWindow() { ShowSubWindow(this, placed_); }

void TForm3::BitBtn1Click() {
  platform::shell::Open(QDir::currentPath() + QStringLiteral("\\doc\\readme_qeb35.pdf"));
}

void TForm3::BitBtn2Click() {
  platform::shell::Open(QDir::currentPath() + QStringLiteral("\\doc\\readme_xeb35.pdf"));
}

void TForm3::BitBtn3Click() {
  // Read before anything changes: a bad key setting is reported with both windows untouched.
  const PreparationInput input{QDir::currentPath() + QStringLiteral("/firmware"),
                               {CheckBox1->isChecked(), CheckBox2->isChecked()},
                               KeyInForce(),
                               QString::fromUtf8(product::kBetaSiteUrl)};
  BeginPreparation();
  try {
    PrepareFirmware(files_, input);
  } catch (...) {
    EndPreparation(false);
    throw;  // the handler's guard shows the message in the error box
  }
  platform::ui::Boxes().ShowMessage(kPreparedMessage);
  EndPreparation(true);
}

void TForm3::BeginPreparation() {
  wizard_.setEnabled(false);
  BitBtn3->setText(kPreparingCaption);
  setEnabled(false);
  // The work blocks the window thread; paint the new caption before it starts.
  if (isVisible()) repaint();
}

void TForm3::EndPreparation(bool succeeded) {
  BitBtn3->setText(kPrepareCaption);
  // After a failure the firmware folder may hold a partial image beside an older Flashcom.ini,
  // so step 3 stays closed until a preparation succeeds. The window stays open for another try.
  TForm1::MarkStep(wizard_.RxLabel2, succeeded);
  wizard_.setEnabled(true);
  setEnabled(true);
  if (succeeded) hide();
  wizard_.BitBtn3->setEnabled(succeeded);
}

}  // namespace installer
