#include "tuner/registers/busy_editor.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <initializer_list>

#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "tuner/common/form_builder.h"
#include "tuner/common/str_to_int.h"

namespace tuner {
namespace {

// Outer size with the tool window's frame, and the client area inside it.
constexpr QSize kOuterSize(379, 351);
constexpr QSize kClientSize(371, 324);
constexpr int kToneTop = 24;
constexpr int kPauseTop = 96;
constexpr int kBarHeight = 73;
// Only the part of a bar near the window becomes a widget: Qt geometry is int.
constexpr qint64 kFar = 1 << 16;

// Labels size themselves to their text, as value labels grow from "0" to "3680".
void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void PlaceBar(QWidget* widget, const CadenceBar& bar, int top) {
  const qint64 left = std::clamp(bar.left, -kFar, kFar);
  const qint64 right = std::clamp(bar.Right(), left, kFar);
  widget->setGeometry(static_cast<int>(left), top, static_cast<int>(right - left), kBarHeight);
}

}  // namespace

TForm4::TForm4(QLineEdit* Edit2, QLineEdit* Edit3, QLineEdit* Edit4, QLineEdit* Edit5,
               QWidget* parent)
    : QWidget(parent, Qt::Tool),
      Edit2_(Edit2),
      Edit3_(Edit3),
      Edit4_(Edit4),
      Edit5_(Edit5),
      tone_{40, 120},
      pause_{40, 121} {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Сигнал \"Занято\""));
  // Closing hides the editor; it must never end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(platform::ui::FormFont());
  resize(kClientSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.x() + (desktop.width() - kOuterSize.width()) / 2,
         desktop.y() + (desktop.height() - kOuterSize.height()) / 2);
  }

  // Created bottom to top: a later sibling covers the earlier ones and takes their pointer.
  Shape1 = new CadenceBackground(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(0, 0, 369, 201);
  LMDTechnicalLine1 = new CadenceAxis(this);
  LMDTechnicalLine1->setObjectName(QStringLiteral("LMDTechnicalLine1"));
  LMDTechnicalLine1->setGeometry(0, 74, 369, 45);
  LMDShapeControl1 = new CadenceBarWidget(this, CadenceBarWidget::Teeth::kUp,
                                          QColor(0x87, 0xce, 0xeb), QColor(0x00, 0x00, 0xff));
  LMDShapeControl1->setObjectName(QStringLiteral("LMDShapeControl1"));
  LMDShapeControl2 =
      new CadenceBarWidget(this, CadenceBarWidget::Teeth::kDown, Qt::white, Qt::white);
  LMDShapeControl2->setObjectName(QStringLiteral("LMDShapeControl2"));
  PlaceBars();

  RxLabel1 = form::Label(this, "RxLabel1", 8, 208, QStringLiteral("Минимальное время сигнала:"));
  RxLabel2 = form::Label(this, "RxLabel2", 8, 232, QStringLiteral("Максимальное время сигнала:"));
  RxLabel3 = form::Label(this, "RxLabel3", 8, 256, QStringLiteral("Минимальное время паузы"));
  RxLabel4 = form::Label(this, "RxLabel4", 8, 280, QStringLiteral("Максимальное время паузы"));
  RxLabel5 = form::Label(this, "RxLabel5", 176, 208, QStringLiteral("0"));
  RxLabel6 = form::Label(this, "RxLabel6", 176, 232, QStringLiteral("0"));
  RxLabel7 = form::Label(this, "RxLabel7", 176, 256, QStringLiteral("0"));
  RxLabel8 = form::Label(this, "RxLabel8", 176, 280, QStringLiteral("0"));
  RxLabel9 = form::Label(this, "RxLabel9", 80, 8,
                         QStringLiteral("Длительность гудка в сигнале \"Линия занята\""));
  RxLabel10 = form::Label(this, "RxLabel10", 56, 176,
                          QStringLiteral("Длительность паузы в сигнале \"Линия занята\""));
  // The two captions are painted on the background; the pointer belongs to it there.
  RxLabel9->setAttribute(Qt::WA_TransparentForMouseEvents);
  RxLabel10->setAttribute(Qt::WA_TransparentForMouseEvents);

  SpeedButton1 =
      form::Button(this, "SpeedButton1", 8, 296, 161, 22, QStringLiteral("Внести значения"));

  for (PointerArea* area :
       std::initializer_list<PointerArea*>{Shape1, LMDShapeControl1, LMDShapeControl2}) {
    connect(area, &PointerArea::Pressed, this, &TForm4::PointerPressed);
    connect(area, &PointerArea::Moved, this, &TForm4::PointerMoved);
  }
  connect(SpeedButton1, &QPushButton::clicked, this,
          platform::ui::Guard([this] { SpeedButton1Click(); }));
}

void TForm4::LMD3DEffectButton1Click() {
  // Each step shows its result at once, so a later failing conversion leaves it in view.
  tone_.left = StrToInt(Edit2_->text());
  PlaceBars();
  tone_.width = qint64{StrToInt(Edit3_->text())} - tone_.left;
  PlaceBars();
  pause_.left = StrToInt(Edit4_->text());
  PlaceBars();
  pause_.width = qint64{StrToInt(Edit5_->text())} - pause_.left;
  PlaceBars();
  SetLabel(RxLabel5, ValueLabelText(tone_.left));
  SetLabel(RxLabel6, ValueLabelText(tone_.Right()));
  SetLabel(RxLabel7, ValueLabelText(pause_.left));
  SetLabel(RxLabel8, ValueLabelText(pause_.Right()));
  show();
}

void TForm4::LMDShapeControl1MouseDown(qint64 x) { PressOnBar(x, tone_.width, tone_grab_); }

void TForm4::LMDShapeControl2MouseDown(qint64 x) { PressOnBar(x, pause_.width, pause_grab_); }

void TForm4::LMDShapeControl1MouseMove(qint64 x) {
  ShowMoves(tone_, MoveOverBar(x, tone_grab_, tone_), RxLabel5, RxLabel6);
}

void TForm4::LMDShapeControl2MouseMove(qint64 x) {
  ShowMoves(pause_, MoveOverBar(x, pause_grab_, pause_), RxLabel7, RxLabel8);
}

void TForm4::Shape1MouseDown(qint64) {
  tone_grab_ = {};
  pause_grab_ = {};
}

void TForm4::Shape1MouseMove(qint64 x) {
  ShowMoves(tone_, MoveOverBackground(x, tone_grab_, tone_), RxLabel5, RxLabel6);
  ShowMoves(pause_, MoveOverBackground(x, pause_grab_, pause_), RxLabel7, RxLabel8);
}

void TForm4::SpeedButton1Click() {
  Edit2_->setText(RegisterTextFromLabel(RxLabel5->text()));
  Edit3_->setText(RegisterTextFromLabel(RxLabel6->text()));
  Edit4_->setText(RegisterTextFromLabel(RxLabel7->text()));
  Edit5_->setText(RegisterTextFromLabel(RxLabel8->text()));
  hide();
}

void TForm4::PointerPressed(QPoint pos) {
  const QWidget* target = childAt(pos);
  platform::ui::RunGuarded([&] {
    if (target == LMDShapeControl1)
      LMDShapeControl1MouseDown(pos.x() - tone_.left);
    else if (target == LMDShapeControl2)
      LMDShapeControl2MouseDown(pos.x() - pause_.left);
    else if (target == Shape1)
      Shape1MouseDown(pos.x());
  });
}

void TForm4::PointerMoved(QPoint pos) {
  const QWidget* target = childAt(pos);
  platform::ui::RunGuarded([&] {
    if (target == LMDShapeControl1)
      LMDShapeControl1MouseMove(pos.x() - tone_.left);
    else if (target == LMDShapeControl2)
      LMDShapeControl2MouseMove(pos.x() - pause_.left);
    else if (target == Shape1)
      Shape1MouseMove(pos.x());
  });
}

void TForm4::ShowMoves(const CadenceBar& bar, EdgeMoves moves, QLabel* start_label,
                       QLabel* end_label) {
  if (moves.start) SetLabel(start_label, ValueLabelText(bar.left));
  if (moves.end) SetLabel(end_label, ValueLabelText(bar.Right()));
  if (moves.start || moves.end) PlaceBars();
}

void TForm4::PlaceBars() {
  PlaceBar(LMDShapeControl1, tone_, kToneTop);
  PlaceBar(LMDShapeControl2, pause_, kPauseTop);
}

}  // namespace tuner
