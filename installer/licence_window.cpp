#include "installer/licence_window.h"

#include <QScrollBar>
#include <QStyle>

#include "installer/licence_text.h"
#include "installer/window_look.h"
#include "installer/wizard_window.h"
#include "platform/ui/guard.h"

namespace installer {
namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int top,
                        const QColor& colour) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(104, top, 369, 25);
  SetTextColour(button, colour);
  return button;
}

}  // namespace

TForm2::TForm2(TForm1& wizard, std::unique_ptr<IntervalTimer> timer)
    : QWidget(&wizard, Qt::Tool), wizard_(wizard) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Лицезнионное соглашение"));
  setFont(WindowFont(kTextPixels));
  setFixedSize(537, 453);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(16, 16, 505, 361);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(LicenceLines().join(QLatin1Char('\n')));

  BitBtn1 = MakeButton(this, "BitBtn1",
                       QStringLiteral("Я согласен с условиями и принимаю лицензионное соглашение"),
                       392, kDoneColour);
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  BitBtn1->setEnabled(false);
  BitBtn2 =
      MakeButton(this, "BitBtn2",
                 QStringLiteral("Я не согласен с условиями и не принимаю лицензионное соглашение"),
                 424, kOpenColour);

  RxTimerEvent1 = new TimerEvent(std::move(timer), this);
  RxTimerEvent1->setObjectName(QStringLiteral("RxTimerEvent1"));
  RxTimerEvent1->SetInterval(kAcceptanceDelayMs);
  RxTimerEvent1->SetCycled(false);
  RxTimerEvent1->SetRepeatCount(10);
  RxTimerEvent1->SetTag(1);

  using platform::ui::Guard;
  connect(BitBtn1, &QPushButton::clicked, this, Guard([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guard([this] { BitBtn2Click(); }));
  connect(RxTimerEvent1, &TimerEvent::Timer, this, Guard([this] { RxTimerList1Finish(); }));
  connect(RxTimerEvent1, &TimerEvent::Finished, this, Guard([this] { RxTimerList1Finish(); }));
}

void TForm2::ShowWindow() { ShowSubWindow(this, placed_); }

void TForm2::BitBtn1Click() {
  wizard_.BitBtn2->setEnabled(true);
  TForm1::MarkStep(wizard_.RxLabel1, true);
  hide();
}

void TForm2::BitBtn2Click() { hide(); }

void TForm2::RxTimerList1Finish() { BitBtn1->setEnabled(true); }

}  // namespace installer
