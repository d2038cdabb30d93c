// The firmware choice window: the user checks one or both editions, may open either edition's
// change list, and prepares the checked editions for the flashing utility.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "installer/firmware/byte_files.h"
#include "platform/ui/desktop.h"

namespace installer {

class WizardWindow;

inline const QString kPrepareCaption = QStringLiteral("Активировать выбранные микропрограммы");
inline const QString kPreparingCaption = QStringLiteral("ОЖИДАЙТЕ ЗАВЕРШЕНИЯ");
inline const QString kPreparedMessage = QStringLiteral("Активация успешно завершена");

class FirmwareChoiceWindow : public QWidget {
  Q_OBJECT
 public:
  // `folder` is the distribution, whose firmware folder the preparation works in; `files` is
  // where it reads and writes (tests put a failing one in).
  FirmwareChoiceWindow(WizardWindow& wizard, const platform::ui::Desktop& desktop,
                       const QString& folder, FileSystem& files = RealFileSystem());

  // Shows the window, or brings it to the front when it is shown already.
  void ShowWindow();

 private:
  void OnQirelChangesClicked();
  void OnXandorChangesClicked();
  void OnPrepareClicked();
  void BeginPreparation();
  void EndPreparation(bool succeeded);

  QLabel* choose_label_;
  QCheckBox* qirel_box_;
  QPushButton* qirel_changes_button_;
  QCheckBox* xandor_box_;
  QPushButton* xandor_changes_button_;
  QPushButton* prepare_button_;

  WizardWindow& wizard_;
  const platform::ui::Desktop desktop_;
  const QString folder_;
  FileSystem& files_;
  bool placed_ = false;
};

}  // namespace installer
