/*
 * Shows two intervals, tone and pause, as bars that can be dragged, and carries their limits
 * between the group's edit boxes and the bars. Open fills tone_ and pause_ from the boxes; presses
 * set or clear a grab, and moves, arrow keys and accessibility requests change the numbers through
 * the helpers of busy_editor_bars.h. Changes of an edge after opening end in ShowMoves, which
 * brings labels and geometry back in line with the numbers. Applying reads the labels, so these
 * must be kept current whenever a number changes.
 */
#include "tuner/registers/busy_editor.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <initializer_list>

#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/window_keys.h"
#include "tuner/core/session/str_to_int.h"
#include "tuner/registers/cadence_look.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

// Outer size with the tool window's frame, and the client area inside it.
constexpr QSize kOuterSize(379, 351);
constexpr QSize kClientSize(371, 324);
// The background, whose pixels are the units of the bars: its last one is as far as an edge goes.
constexpr QRect kBackground(0, 0, 369, 201);
constexpr int kToneTop = 24;
constexpr int kPauseTop = 96;
// The tone bar takes the rows 24 to 96 and the pause bar 96 to 168, so they share row 96, where
// the pause bar lies on top because it is created later.
constexpr int kBarHeight = 73;
// Only the part of a bar near the window becomes a widget: Qt geometry is int.
constexpr qint64 kFar = 1 << 16;

// Labels size themselves to their text, as value labels grow from "0" to "3680".
void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// Placed by its edges, and named with the times they stand for, as the labels show them: a
// screen reader has no other way to read a bar.
void PlaceBar(QWidget* widget, const CadenceBar& bar, int top, const QString& what) {
  const qint64 left = std::clamp(bar.left, -kFar, kFar);
  // The lower bound is the clamped left edge, so a maximum below the minimum gives width 0 and not
  // a negative one: left 120 and right 40 become 120 and 120. As left is at most kFar, the bounds
  // of the clamp are in order too.
  const qint64 right = std::clamp(bar.Right(), left, kFar);
  widget->setGeometry(platform::ui::Scaled(
      QRect(static_cast<int>(left), top, static_cast<int>(right - left), kBarHeight)));
  // Named from the unclamped numbers, so the name stays exact where the geometry is cut off.
  widget->setAccessibleName(QStringLiteral("%1: от %2 до %3")
                                .arg(what, ValueLabelText(bar.left), ValueLabelText(bar.Right())));
}

}  // namespace

CadenceEditor::CadenceEditor(QLineEdit* min_tone_edit, QLineEdit* max_tone_edit,
                             QLineEdit* min_pause_edit, QLineEdit* max_pause_edit,
                             platform::ui::MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      boxes_(boxes),
      min_tone_edit_(min_tone_edit),
      max_tone_edit_(max_tone_edit),
      min_pause_edit_(min_pause_edit),
      max_pause_edit_(max_pause_edit),
      tone_{40, 120},
      pause_{40, 121} {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Сигнал \"Занято\""));
  // Closing hides the editor; it must never end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(platform::ui::FormFont());
  platform::ui::SetAccessibleRole(this, QAccessible::Dialog);
  resize(platform::ui::Scaled(kClientSize));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    const QSize outer = platform::ui::Scaled(kOuterSize);
    // A window is moved by its frame, hence the outer size and not the client size. On a desktop
    // 1920 wide starting at 0, unscaled, x is (1920 - 379) / 2 = 770.
    move(desktop.x() + (desktop.width() - outer.width()) / 2,
         desktop.y() + (desktop.height() - outer.height()) / 2);
  }

  // Created bottom to top: a later sibling covers the earlier ones and takes their pointer.
  background_ = new CadenceBackground(this);
  background_->setObjectName(QStringLiteral("Shape1"));
  background_->setGeometry(platform::ui::Scaled(kBackground));
  axis_ = new CadenceAxis(this);
  axis_->setObjectName(QStringLiteral("LMDTechnicalLine1"));
  axis_->setGeometry(platform::ui::Scaled(QRect(0, 74, 369, 45)));
  tone_bar_ =
      new CadenceBarWidget(this, CadenceBarWidget::Teeth::kUp, CadenceBarWidget::Fill::kTone);
  tone_bar_->setObjectName(QStringLiteral("LMDShapeControl1"));
  pause_bar_ =
      new CadenceBarWidget(this, CadenceBarWidget::Teeth::kDown, CadenceBarWidget::Fill::kPause);
  pause_bar_->setObjectName(QStringLiteral("LMDShapeControl2"));
  // Places both bars, so it can run only once both widgets exist. The numbers are those of the
  // constructor's initializers until Open replaces them.
  PlaceBars();

  min_tone_caption_ =
      form::Label(this, "RxLabel1", 8, 208, QStringLiteral("Минимальное время сигнала:"));
  max_tone_caption_ =
      form::Label(this, "RxLabel2", 8, 232, QStringLiteral("Максимальное время сигнала:"));
  min_pause_caption_ =
      form::Label(this, "RxLabel3", 8, 256, QStringLiteral("Минимальное время паузы"));
  max_pause_caption_ =
      form::Label(this, "RxLabel4", 8, 280, QStringLiteral("Максимальное время паузы"));
  min_tone_label_ = form::Label(this, "RxLabel5", 176, 208, QStringLiteral("0"));
  max_tone_label_ = form::Label(this, "RxLabel6", 176, 232, QStringLiteral("0"));
  min_pause_label_ = form::Label(this, "RxLabel7", 176, 256, QStringLiteral("0"));
  max_pause_label_ = form::Label(this, "RxLabel8", 176, 280, QStringLiteral("0"));
  tone_caption_ = form::Label(this, "RxLabel9", 80, 8,
                              QStringLiteral("Длительность гудка в сигнале \"Линия занята\""));
  pause_caption_ = form::Label(this, "RxLabel10", 56, 176,
                               QStringLiteral("Длительность паузы в сигнале \"Линия занята\""));
  // The two captions are painted on the background; the pointer belongs to it there.
  for (QLabel* caption : {tone_caption_, pause_caption_})
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Needs both captions to exist, as it sets the palette of each.
  ShowCaptionInk();

  apply_button_ =
      form::Button(this, "SpeedButton1", 8, 296, 161, 22, QStringLiteral("Внести значения"));
  // An edge reaches as far as the background's last pixel.
  const qint64 last_x = kBackground.right();
  // The last pixel is 0 + 369 - 1 = 368. The bars keep the addresses of tone_ and pause_, so they
  // see later changes of the numbers without another Describe.
  tone_bar_->Describe(&tone_, last_x, {min_tone_caption_, min_tone_label_},
                      {max_tone_caption_, max_tone_label_});
  pause_bar_->Describe(&pause_, last_x, {min_pause_caption_, min_pause_label_},
                       {max_pause_caption_, max_pause_label_});

  // The areas share two slots, which find the target by position and not by sender. The axis is
  // left out, so it reports nothing.
  for (PointerArea* area :
       std::initializer_list<PointerArea*>{background_, tone_bar_, pause_bar_}) {
    connect(area, &PointerArea::Pressed, this, &CadenceEditor::PointerPressed);
    connect(area, &PointerArea::Moved, this, &CadenceEditor::PointerMoved);
  }
  connect(apply_button_, &QPushButton::clicked, this,
          platform::ui::Guard(boxes_, [this] { OnApplyClicked(); }));
  for (CadenceBarWidget* bar : {tone_bar_, pause_bar_}) {
    connect(bar, &CadenceBarWidget::Stepped, this,
            [this, bar](Edge edge, int direction) { OnStepped(bar, edge, direction); });
    connect(bar, &CadenceBarWidget::MoveRequested, this,
            [this, bar](Edge edge, qint64 place) { OnMoveRequested(bar, edge, place); });
  }
  platform::ui::PressButtonsOnEnter(this, apply_button_);
  platform::ui::CloseOnEscape(this);
}

// The captions carry their own text colour, so a new window palette does not reach it by
// inheritance. Setting it sends the event to the labels and not to this window, so there is no
// recursion.
void CadenceEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) ShowCaptionInk();
  QWidget::changeEvent(event);
}

void CadenceEditor::ShowCaptionInk() {
  // In the drawing's own ink, not the window's text colour: the background is the drawing's.
  const QColor ink = CadenceLookFor(palette()).ink;
  for (QLabel* caption : {tone_caption_, pause_caption_}) {
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, ink);
    caption->setPalette(palette);
  }
}

// The boxes hold the two ends of an interval, while a bar holds its left end and its width, so
// each left must be set before the width that is derived from it. Boxes with 40 and 160 give left
// 40 and width 120, and labels of 400 and 1600. The labels are written only after all four
// conversions, so a failure leaves the old ones.
void CadenceEditor::Open() {
  // Each step shows its result at once, so a later failing conversion leaves it in view.
  tone_.left = StrToInt(min_tone_edit_->text());
  PlaceBars();
  // Subtracted in 64 bits, because the difference of two int values may not fit in an int.
  tone_.width = qint64{StrToInt(max_tone_edit_->text())} - tone_.left;
  PlaceBars();
  pause_.left = StrToInt(min_pause_edit_->text());
  PlaceBars();
  pause_.width = qint64{StrToInt(max_pause_edit_->text())} - pause_.left;
  PlaceBars();
  SetLabel(min_tone_label_, ValueLabelText(tone_.left));
  SetLabel(max_tone_label_, ValueLabelText(tone_.Right()));
  SetLabel(min_pause_label_, ValueLabelText(pause_.left));
  SetLabel(max_pause_label_, ValueLabelText(pause_.Right()));
  show();
}

// A press only updates the grab; the bar is not redrawn until a move changes an edge.
void CadenceEditor::OnTonePressed(qint64 x) { PressOnBar(x, tone_.width, tone_grab_); }

void CadenceEditor::OnPausePressed(qint64 x) { PressOnBar(x, pause_.width, pause_grab_); }

void CadenceEditor::OnToneMoved(qint64 x) {
  ShowMoves(tone_bar_, MoveOverBar(x, tone_grab_, tone_));
}

void CadenceEditor::OnPauseMoved(qint64 x) {
  ShowMoves(pause_bar_, MoveOverBar(x, pause_grab_, pause_));
}

// Drops the grabs of both bars, whichever of them held an edge.
void CadenceEditor::OnBackgroundPressed(qint64) {
  tone_grab_ = {};
  pause_grab_ = {};
}

// Over the background the position does not tell which bar is meant, so each bar is offered the
// move together with its own grab.
void CadenceEditor::OnBackgroundMoved(qint64 x) {
  ShowMoves(tone_bar_, MoveOverBackground(x, tone_grab_, tone_));
  ShowMoves(pause_bar_, MoveOverBackground(x, pause_grab_, pause_));
}

// The helper changes the numbers in place, within the limit LastX, and reports which edges moved;
// ShowMoves then only has to display them.
void CadenceEditor::OnStepped(CadenceBarWidget* bar, Edge edge, int direction) {
  ShowMoves(bar, StepEdge(edge, direction, bar->LastX(), Numbers(bar)));
}

void CadenceEditor::OnMoveRequested(CadenceBarWidget* bar, Edge edge, qint64 place) {
  ShowMoves(bar, MoveEdgeTo(edge, place, bar->LastX(), Numbers(bar)));
}

// Converts the shown times back to register units, so a label of 1600 puts 160 in its box. The
// labels are valid here because Open writes them before it shows the window.
void CadenceEditor::OnApplyClicked() {
  min_tone_edit_->setText(RegisterTextFromLabel(min_tone_label_->text()));
  max_tone_edit_->setText(RegisterTextFromLabel(max_tone_label_->text()));
  min_pause_edit_->setText(RegisterTextFromLabel(min_pause_label_->text()));
  max_pause_edit_->setText(RegisterTextFromLabel(max_pause_label_->text()));
  hide();
}

// The hit test needs the real pixels of the window, while the bars count in unscaled design units,
// so only x is converted. A design x of 100 on a tone bar with left 40 is passed on as 60.
void CadenceEditor::PointerPressed(QPoint pos) {
  const QWidget* target = childAt(pos);
  const qint64 x = platform::ui::DesignedAt(pos.x());
  platform::ui::RunGuarded(boxes_, [&] {
    if (target == tone_bar_)
      OnTonePressed(x - tone_.left);
    else if (target == pause_bar_)
      OnPausePressed(x - pause_.left);
    else if (target == background_)
      OnBackgroundPressed(x);
  });
}

// The bar's left edge may itself be moving, so x is taken from its current value at each event and
// must not be kept from the press.
void CadenceEditor::PointerMoved(QPoint pos) {
  const QWidget* target = childAt(pos);
  const qint64 x = platform::ui::DesignedAt(pos.x());
  platform::ui::RunGuarded(boxes_, [&] {
    if (target == tone_bar_)
      OnToneMoved(x - tone_.left);
    else if (target == pause_bar_)
      OnPauseMoved(x - pause_.left);
    else if (target == background_)
      OnBackgroundMoved(x);
  });
}

// Any bar other than the tone bar is taken for the pause bar. The reference is mutable, as the
// edge helpers write through it.
CadenceBar& CadenceEditor::Numbers(const CadenceBarWidget* bar) {
  return bar == tone_bar_ ? tone_ : pause_;
}

// The caller has already changed the numbers; Bar() refers to the same ones. Without a moved edge
// nothing is rewritten or announced.
void CadenceEditor::ShowMoves(CadenceBarWidget* bar, EdgeMoves moves) {
  if (!moves.start && !moves.end) return;
  const CadenceBar& numbers = bar->Bar();
  if (moves.start) SetLabel(bar->Labels(Edge::kStart).value, ValueLabelText(numbers.left));
  if (moves.end) SetLabel(bar->Labels(Edge::kEnd).value, ValueLabelText(numbers.Right()));
  PlaceBars();
  // Comes last, so that a screen reader that asks back finds the new labels, geometry and names.
  bar->ShowMoved(moves);
}

void CadenceEditor::PlaceBars() {
  PlaceBar(tone_bar_, tone_, kToneTop, QStringLiteral("Длительность гудка"));
  PlaceBar(pause_bar_, pause_, kPauseTop, QStringLiteral("Длительность паузы"));
}

}  // namespace tuner
