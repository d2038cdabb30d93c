// The busy-signal cadence editor: the four times of the busy-signal group as two bars on a
// time axis, one pixel per register unit. The user grabs an edge with a press and it follows the
// pointer, with or without a button held, until a further press releases it; "Внести значения"
// copies the four values back into the group's edit boxes. Created once, hidden; closing only
// hides it, and the grabs outlive hiding.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

#include "tuner/registers/busy_editor_bars.h"
#include "tuner/registers/busy_editor_widgets.h"

namespace tuner {

class TForm4 : public QWidget {
  Q_OBJECT
 public:
  // The edit boxes of S203 to S206 in the busy-signal group; they must outlive the editor.
  TForm4(QLineEdit* Edit2, QLineEdit* Edit3, QLineEdit* Edit4, QLineEdit* Edit5,
         QWidget* parent = nullptr);

  // Opens the editor from the edit boxes. Throws the conversion error at the first box that is
  // not a decimal integer; what was set before stays set and the window is not shown.
  void LMD3DEffectButton1Click();

  // The pointer's events. Bar handlers take x in the bar's coordinates (0 = its left edge),
  // background handlers x in the window's client coordinates.
  void LMDShapeControl1MouseDown(qint64 x);
  void LMDShapeControl2MouseDown(qint64 x);
  void LMDShapeControl1MouseMove(qint64 x);
  void LMDShapeControl2MouseMove(qint64 x);
  void Shape1MouseDown(qint64 x);
  void Shape1MouseMove(qint64 x);

  // "Внести значения": labels to edit boxes, then hide.
  void SpeedButton1Click();

  // The bars as numbers. A bar whose maximum lies below its minimum keeps its negative width
  // here and in its labels, and is drawn with no width at all.
  const CadenceBar& ToneBar() const { return tone_; }
  const CadenceBar& PauseBar() const { return pause_; }
  const EdgeGrab& ToneGrab() const { return tone_grab_; }
  const EdgeGrab& PauseGrab() const { return pause_grab_; }

  CadenceBackground* Shape1;
  CadenceAxis* LMDTechnicalLine1;
  CadenceBarWidget* LMDShapeControl1;  // tone
  CadenceBarWidget* LMDShapeControl2;  // pause
  QLabel* RxLabel1;
  QLabel* RxLabel2;
  QLabel* RxLabel3;
  QLabel* RxLabel4;
  QLabel* RxLabel5;  // minimum tone time × 10
  QLabel* RxLabel6;  // maximum tone time × 10
  QLabel* RxLabel7;  // minimum pause time × 10
  QLabel* RxLabel8;  // maximum pause time × 10
  QLabel* RxLabel9;
  QLabel* RxLabel10;
  QPushButton* SpeedButton1;

 private:
  // Runs the handler of whatever lies under the pointer. While a button is held Qt sends the
  // moves to the pressed widget; hit-testing here lets a dragged edge cross onto the background.
  void PointerPressed(QPoint pos);
  void PointerMoved(QPoint pos);

  void ShowMoves(const CadenceBar& bar, EdgeMoves moves, QLabel* start_label, QLabel* end_label);
  void PlaceBars();

  QLineEdit* Edit2_;
  QLineEdit* Edit3_;
  QLineEdit* Edit4_;
  QLineEdit* Edit5_;
  CadenceBar tone_;
  CadenceBar pause_;
  EdgeGrab tone_grab_;
  EdgeGrab pause_grab_;
};

}  // namespace tuner
