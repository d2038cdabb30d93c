// The wizard window: four numbered steps, each with a marker that turns green when done.
// Step 1 shows the licence, step 2 the firmware choice, step 3 starts the flashing utility in
// the firmware folder, step 4 the tuner's setup program. Enabled flags and marker colours are
// the whole state of the wizard; nothing is stored between runs.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace installer {

class TForm2;
class TForm3;

inline const QString kApplicationTitle = QStringLiteral("Установка микропрограммы");

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The two other windows, created after this one.
  void Attach(TForm2* licence, TForm3* firmware_choice);

  // Colours a step marker green (done) or red (still to do).
  static void MarkStep(QLabel* marker, bool done);
  static bool StepDone(const QLabel* marker);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* RxLabel1;
  QPushButton* BitBtn1;
  QLabel* RxLabel2;
  QPushButton* BitBtn2;
  QLabel* RxLabel3;
  QPushButton* BitBtn3;
  QLabel* RxLabel4;
  QPushButton* BitBtn4;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();

 private:
  TForm2* licence_ = nullptr;
  TForm3* firmware_choice_ = nullptr;
};

}  // namespace installer
