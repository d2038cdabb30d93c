// The busy-signal cadence editor: the four times of the busy-signal group as two bars on a
// time axis, one pixel per register unit. The user grabs an edge with a press and it follows the
// pointer, with or without a button held, until a further press releases it; or moves an edge of
// the focused bar with the arrow keys, a unit a press, as far as the pointer could move it.
// "Внести значения" (also Enter) copies the four values back into the group's edit boxes.
// Created once, hidden; closing (also Escape) only hides it, and the grabs outlive hiding.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/message_boxes.h"
#include "tuner/core/groups/busy_editor_bars.h"
#include "tuner/registers/busy_editor_widgets.h"

namespace tuner {

class CadenceEditor : public QWidget {
  Q_OBJECT
 public:
  // The edit boxes of S203 to S206 in the busy-signal group; they must outlive the editor.
  // `boxes` show what the editor's handlers let escape.
  CadenceEditor(QLineEdit* min_tone_edit, QLineEdit* max_tone_edit, QLineEdit* min_pause_edit,
                QLineEdit* max_pause_edit, platform::ui::MessageBoxes& boxes,
                QWidget* parent = nullptr);

  // Opens the editor from the edit boxes. Throws the conversion error at the first box that is
  // not a decimal integer; what was set before stays set and the window is not shown.
  void Open();

  // The bars as numbers. A bar whose maximum lies below its minimum keeps its negative width
  // here and in its labels, and is drawn with no width at all.
  const CadenceBar& ToneBar() const { return tone_; }
  const CadenceBar& PauseBar() const { return pause_; }
  const EdgeGrab& ToneGrab() const { return tone_grab_; }
  const EdgeGrab& PauseGrab() const { return pause_grab_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The pointer's events. Bar handlers take x in the bar's coordinates (0 = its left edge),
  // background handlers x in the window's client coordinates.
  void OnTonePressed(qint64 x);
  void OnPausePressed(qint64 x);
  void OnToneMoved(qint64 x);
  void OnPauseMoved(qint64 x);
  void OnBackgroundPressed(qint64 x);
  void OnBackgroundMoved(qint64 x);
  // An arrow key on a focused bar, and a screen reader's move of an edge.
  void OnStepped(CadenceBarWidget* bar, Edge edge, int direction);
  void OnMoveRequested(CadenceBarWidget* bar, Edge edge, qint64 place);

  // "Внести значения": labels to edit boxes, then hide.
  void OnApplyClicked();

  CadenceBackground* background_;
  CadenceAxis* axis_;
  CadenceBarWidget* tone_bar_;
  CadenceBarWidget* pause_bar_;
  QLabel* min_tone_caption_;
  QLabel* max_tone_caption_;
  QLabel* min_pause_caption_;
  QLabel* max_pause_caption_;
  // The four times, each shown as the register value × 10.
  QLabel* min_tone_label_;
  QLabel* max_tone_label_;
  QLabel* min_pause_label_;
  QLabel* max_pause_label_;
  QLabel* tone_caption_;
  QLabel* pause_caption_;
  QPushButton* apply_button_;

  // Runs the handler of whatever lies under the pointer. While a button is held Qt sends the
  // moves to the pressed widget; hit-testing here lets a dragged edge cross onto the background,
  // and stops it on the axis, which covers the background and handles nothing.
  void PointerPressed(QPoint pos);
  void PointerMoved(QPoint pos);

  // The numbers that `bar` is drawn from.
  CadenceBar& Numbers(const CadenceBarWidget* bar);
  // The labels of the edges that moved rewritten, the bars placed and the moves announced.
  void ShowMoves(CadenceBarWidget* bar, EdgeMoves moves);
  // The captions over the drawing in its ink, again as the scheme changes.
  void ShowCaptionInk();
  void PlaceBars();

  platform::ui::MessageBoxes& boxes_;
  QLineEdit* min_tone_edit_;
  QLineEdit* max_tone_edit_;
  QLineEdit* min_pause_edit_;
  QLineEdit* max_pause_edit_;
  CadenceBar tone_;
  CadenceBar pause_;
  EdgeGrab tone_grab_;
  EdgeGrab pause_grab_;
};

}  // namespace tuner
