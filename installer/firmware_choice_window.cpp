#include "installer/firmware_choice_window.h"

#include "installer/firmware/firmware_preparation.h"
#include "installer/firmware/scramble_key.h"
#include "installer/window_look.h"
#include "installer/wizard_window.h"
#include "platform/shell/shell.h"
#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_keys.h"
#include "product_config.h"

namespace installer {
namespace {

namespace form = platform::ui::form;

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, int top,
                        int width) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  box->move(platform::ui::Scaled(QPoint(16, top)));
  box->setMinimumWidth(platform::ui::Scaled(width));
  platform::ui::SizeToText(box);
  return box;
}

}  // namespace

FirmwareChoiceWindow::FirmwareChoiceWindow(WizardWindow& wizard,
                                           const platform::ui::Desktop& desktop,
                                           const QString& folder, FileSystem& files)
    : QWidget(&wizard, Qt::Tool),
      wizard_(wizard),
      desktop_(desktop),
      folder_(folder),
      files_(files) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Выбор микропрограммы"));
  setFont(platform::ui::FormFont(kTextPixels));
  platform::ui::SetAccessibleRole(this, QAccessible::Dialog);
  setFixedSize(platform::ui::Scaled(QSize(389, 123)));

  choose_label_ =
      form::Label(this, "Label1", 16, 8,
                  QStringLiteral("Пожалуйста выберите интересующую Вас версию микропрограммы"));
  qirel_box_ = MakeCheckBox(this, "CheckBox1", QStringLiteral("Qirel Edition. Beta 35"), 32, 129);
  qirel_changes_button_ =
      form::Button(this, "BitBtn1", 160, 24, 209, 25, QStringLiteral("Лист изменений"));
  xandor_box_ = MakeCheckBox(this, "CheckBox2", QStringLiteral("Xandor Edition. Beta 35"), 64, 145);
  xandor_changes_button_ =
      form::Button(this, "BitBtn2", 160, 56, 209, 25, QStringLiteral("Лист изменений"));
  prepare_button_ = form::Button(this, "BitBtn3", 16, 88, 353, 25, kPrepareCaption);
  // The two buttons read alike: a screen reader hears whose change list each opens.
  qirel_changes_button_->setAccessibleName(QStringLiteral("Лист изменений ") + qirel_box_->text());
  xandor_changes_button_->setAccessibleName(QStringLiteral("Лист изменений ") +
                                            xandor_box_->text());

  using platform::ui::Guard;
  connect(qirel_changes_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnQirelChangesClicked(); }));
  connect(xandor_changes_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnXandorChangesClicked(); }));
  connect(prepare_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnPrepareClicked(); }));
  // Preparing the checked editions is the window's action: Enter on a check box does it too.
  platform::ui::PressButtonsOnEnter(this, prepare_button_);
}

void FirmwareChoiceWindow::ShowWindow() { ShowSubWindow(this, placed_); }

void FirmwareChoiceWindow::OnQirelChangesClicked() {
  platform::shell::OpenUnder(desktop_.opener, folder_, QStringLiteral("\\doc\\readme_qeb35.pdf"));
}

void FirmwareChoiceWindow::OnXandorChangesClicked() {
  platform::shell::OpenUnder(desktop_.opener, folder_, QStringLiteral("\\doc\\readme_xeb35.pdf"));
}

void FirmwareChoiceWindow::OnPrepareClicked() {
  // Read before anything changes: a bad key setting is reported with both windows untouched.
  const PreparationInput input{folder_ + QStringLiteral("/firmware"),
                               {qirel_box_->isChecked(), xandor_box_->isChecked()},
                               KeyInForce(),
                               QString::fromUtf8(product::kBetaSiteUrl)};
  BeginPreparation();
  try {
    PrepareFirmware(files_, input);
  } catch (...) {
    EndPreparation(false);
    throw;  // the handler's guard shows the message in the error box
  }
  desktop_.boxes.ShowMessage(kPreparedMessage);
  EndPreparation(true);
}

void FirmwareChoiceWindow::BeginPreparation() {
  wizard_.setEnabled(false);
  prepare_button_->setText(kPreparingCaption);
  setEnabled(false);
  // The work blocks the window thread; paint the new caption before it starts.
  if (isVisible()) repaint();
}

void FirmwareChoiceWindow::EndPreparation(bool succeeded) {
  prepare_button_->setText(kPrepareCaption);
  wizard_.setEnabled(true);
  setEnabled(true);
  // A failure leaves every target whole (old or new), so it takes back no step that an earlier
  // success opened; the window stays open for another try.
  if (!succeeded) return;
  hide();
  wizard_.FirmwarePrepared();
}

}  // namespace installer
