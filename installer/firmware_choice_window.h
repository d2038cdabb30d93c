// The firmware choice window: the user checks one or both editions, may open either edition's
// change list, and prepares the checked editions for the flashing utility.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "installer/firmware/byte_files.h"

namespace installer {

class TForm1;

inline const QString kPrepareCaption = QStringLiteral("Активировать выбранные микропрограммы");
inline const QString kPreparingCaption = QStringLiteral("ОЖИДАЙТЕ ЗАВЕРШЕНИЯ");
inline const QString kPreparedMessage = QStringLiteral("Активация успешно завершена");

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  // `files` is where the preparation reads and writes (tests put a failing one in).
  explicit TForm3(TForm1& wizard, FileSystem& files = RealFileSystem());

  // Shows the window, or brings it to the front when it is shown already.
  void ShowWindow();

  QLabel* Label1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QCheckBox* CheckBox2;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 private:
  void BeginPreparation();
  void EndPreparation(bool succeeded);

  TForm1& wizard_;
  FileSystem& files_;
  bool placed_ = false;
};

}  // namespace installer
