#include "installer/wizard_window.h"

#include <QDir>

#include "installer/firmware_choice_window.h"
#include "installer/licence_window.h"
#include "installer/window_look.h"
#include "platform/shell/shell.h"
#include "platform/ui/guard.h"

namespace installer {
namespace {

// 418 x 246 pixels outside with the frame of a sizeable tool window.
constexpr int kClientWidth = 410;
constexpr int kClientHeight = 222;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->move(left, top);
  label->adjustSize();
  if (width > 0) label->resize(std::max(width, label->width()), label->height());
  return label;
}

QLabel* MakeMarker(QWidget* parent, const char* name, const char* text, int top, bool done) {
  QLabel* marker = MakeLabel(parent, name, QString::fromLatin1(text), 8, top, 0);
  marker->setFont(WindowFont(kStepMarkerPixels));
  marker->adjustSize();
  TForm1::MarkStep(marker, done);
  return marker;
}

QPushButton* MakeStepButton(QWidget* parent, const char* name, const QString& text, int top,
                            bool enabled) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setFont(WindowFont(kStepButtonPixels));
  button->setGeometry(48, top, 345, 25);
  button->setEnabled(enabled);
  return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setFont(WindowFont(kTextPixels));
  resize(kClientWidth, kClientHeight);

  Label1 = MakeLabel(
      this, "Label1",
      QStringLiteral("Обновление микропрограммы для модемов Zentrik KTRV-2/Dashrel@56k Ext"), 16, 8,
      386);
  Label2 = MakeLabel(this, "Label2",
                     QStringLiteral("Пожалуйста выполните последовательно все пункты установки."),
                     48, 32, 330);
  // Markers first, so that the buttons lie above their tall label boxes.
  RxLabel1 = MakeMarker(this, "RxLabel1", "1.", 48, false);
  RxLabel2 = MakeMarker(this, "RxLabel2", "2.", 88, false);
  RxLabel3 = MakeMarker(this, "RxLabel3", "3.", 128, false);
  RxLabel4 = MakeMarker(this, "RxLabel4", "4.", 168, true);
  BitBtn1 = MakeStepButton(this, "BitBtn1", QStringLiteral("Лицензионное соглашение"), 56, true);
  BitBtn2 = MakeStepButton(this, "BitBtn2", QStringLiteral("Выбор микропрограммы"), 96, false);
  BitBtn3 = MakeStepButton(this, "BitBtn3", QStringLiteral("Установка микропрограммы"), 136, false);
  BitBtn4 =
      MakeStepButton(this, "BitBtn4", QStringLiteral("Установка утилиты VYRO 5.20"), 176, true);

  using platform::ui::Guard;
  connect(BitBtn1, &QPushButton::clicked, this, Guard([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guard([this] { BitBtn2Click(); }));
  connect(BitBtn3, &QPushButton::clicked, this, Guard([this] { BitBtn3Click(); }));
  connect(BitBtn4, &QPushButton::clicked, this, Guard([this] { BitBtn4Click(); }));

  CentreOnScreen(this);
}

void TForm1::Attach(TForm2* licence, TForm3* firmware_choice) {
  licence_ = licence;
  firmware_choice_ = firmware_choice;
}

void TForm1::MarkStep(QLabel* marker, bool done) {
  SetTextColour(marker, done ? kDoneColour : kOpenColour);
}

bool TForm1::StepDone(const QLabel* marker) { return TextColour(marker) == kDoneColour; }

void TForm1::BitBtn1Click() {
  licence_->ShowWindow();
  // Enabling an event that already runs does not restart it: the delay counts from the first
  // press. Once repeating, it keeps the accept button enabled for the rest of the run.
  licence_->RxTimerEvent1->SetCycled(true);
  licence_->RxTimerEvent1->SetEnabled(true);
}

void TForm1::BitBtn2Click() { firmware_choice_->ShowWindow(); }

void TForm1::BitBtn3Click() {
  MarkStep(RxLabel3, true);
  // The flashing utility finds Flashcom.ini and the images in its working directory, which it
  // inherits from us. Without a firmware folder the directory stays and the start just fails.
  const QString remembered = QDir::currentPath();
  QDir::setCurrent(remembered + QStringLiteral("/firmware"));
  platform::shell::Open(QDir::currentPath() + QStringLiteral("\\FlashCom32.exe"));
  QDir::setCurrent(remembered);
}

void TForm1::BitBtn4Click() {
  platform::shell::Open(QDir::currentPath() + QStringLiteral("\\vyro\\setup.exe"));
}

}  // namespace installer
