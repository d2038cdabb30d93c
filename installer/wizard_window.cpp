#include "installer/wizard_window.h"

#include "installer/distribution_folder.h"
#include "installer/firmware_choice_window.h"
#include "installer/launch_messages.h"
#include "installer/licence_window.h"
#include "installer/step_marker.h"
#include "installer/window_look.h"
#include "platform/shell/shell.h"
#include "platform/shell/wine_ports.h"
#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_keys.h"
#include "product_config.h"

namespace installer {
namespace {

// 418 x 246 pixels outside with the frame of a sizeable tool window.
constexpr int kClientWidth = 410;
constexpr int kClientHeight = 222;

// The steps lie 40 pixels apart.
constexpr int kStepPitch = 40;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width) {
  QLabel* label = platform::ui::form::Label(parent, name, left, top, text);
  // A minimum the text fit keeps at every later refit.
  label->setMinimumWidth(platform::ui::Scaled(width));
  return label;
}

// The marker's size, unless the family's line is taller than the steps' pitch: then a size whose
// line fits it, so that no marker reaches into the next.
QFont MarkerFont() {
  QFont font = platform::ui::FormFont(kStepMarkerPixels);
  while (font.pixelSize() > 1 && QFontMetrics(font).height() > platform::ui::Scaled(kStepPitch))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

StepMarker* MakeMarker(QWidget* parent, const char* name, int number, int top, bool done) {
  auto* marker = new StepMarker(number, parent);
  marker->setObjectName(QLatin1String(name));
  marker->setFont(MarkerFont());
  marker->move(platform::ui::Scaled(QPoint(8, top)));
  platform::ui::SizeToText(marker);
  marker->SetDone(done);
  return marker;
}

QPushButton* MakeStepButton(QWidget* parent, const char* name, const QString& text, int top,
                            bool enabled) {
  QPushButton* button = platform::ui::form::Button(parent, name, 48, top, 345, 25, text);
  button->setFont(platform::ui::FormFont(kStepButtonPixels));
  button->setEnabled(enabled);
  return button;
}

// Starts `relative` from `folder`, and says why when it could not be.
platform::shell::Opened Start(const platform::ui::Desktop& desktop, const QString& folder,
                              const QString& relative, LaunchedProgram program) {
  const platform::shell::Opened opened =
      platform::shell::OpenUnder(desktop.opener, folder, relative);
  SayWhyNotStarted(opened, program, folder + platform::shell::NativePath(relative), desktop.boxes);
  return opened;
}

}  // namespace

WizardWindow::WizardWindow(const platform::ui::Desktop& desktop, const QString& folder,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop), folder_(folder) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setFont(platform::ui::FormFont(kTextPixels));
  platform::ui::SetAccessibleRole(this, QAccessible::Window);
  resize(platform::ui::Scaled(QSize(kClientWidth, kClientHeight)));

  title_label_ = MakeLabel(
      this, "Label1",
      QStringLiteral("Обновление микропрограммы для модемов Zentrik KTRV-2/Dashrel@56k Ext"), 16, 8,
      386);
  instructions_label_ = MakeLabel(
      this, "Label2", QStringLiteral("Пожалуйста выполните последовательно все пункты установки."),
      48, 32, 330);
  // Markers first, so that the buttons lie above their tall label boxes.
  licence_marker_ = MakeMarker(this, "RxLabel1", 1, 48, false);
  firmware_choice_marker_ = MakeMarker(this, "RxLabel2", 2, 88, false);
  flashing_marker_ = MakeMarker(this, "RxLabel3", 3, 128, false);
  tuner_setup_marker_ = MakeMarker(this, "RxLabel4", 4, 168, true);
  licence_button_ =
      MakeStepButton(this, "BitBtn1", QStringLiteral("Лицензионное соглашение"), 56, true);
  firmware_choice_button_ =
      MakeStepButton(this, "BitBtn2", QStringLiteral("Выбор микропрограммы"), 96, false);
  flashing_button_ =
      MakeStepButton(this, "BitBtn3", QStringLiteral("Установка микропрограммы"), 136, false);
  tuner_setup_button_ = MakeStepButton(
      this, "BitBtn4",
      QStringLiteral("Установка утилиты VYRO %1").arg(QLatin1String(product::kVersion)), 176, true);

  using platform::ui::Guard;
  connect(licence_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnLicenceClicked(); }));
  connect(firmware_choice_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnFirmwareChoiceClicked(); }));
  connect(flashing_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnFlashingClicked(); }));
  connect(tuner_setup_button_, &QPushButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnTunerSetupClicked(); }));
  platform::ui::PressButtonsOnEnter(this);

  CentreOnScreen(this);
}

void WizardWindow::Attach(LicenceWindow* licence, FirmwareChoiceWindow* firmware_choice) {
  licence_ = licence;
  firmware_choice_ = firmware_choice;
}

void WizardWindow::LicenceAccepted() {
  firmware_choice_button_->setEnabled(true);
  licence_marker_->SetDone(true);
}

void WizardWindow::FirmwarePrepared() {
  firmware_choice_marker_->SetDone(true);
  flashing_button_->setEnabled(true);
}

void WizardWindow::OnLicenceClicked() {
  licence_->ShowWindow();
  licence_->StartAcceptanceDelay();
}

void WizardWindow::OnFirmwareChoiceClicked() { firmware_choice_->ShowWindow(); }

void WizardWindow::OnFlashingClicked() {
  flashing_marker_->SetDone(true);
  // The flashing utility finds Flashcom.ini and the images in its working directory, the
  // firmware folder. Without one it is looked for in the distribution itself, and the start just
  // fails.
  const QString where = WorkingFolder(folder_ + QStringLiteral("/firmware")).value_or(folder_);
  const platform::shell::Opened opened =
      Start(desktop_, where, QStringLiteral("\\FlashCom32.exe"), LaunchedProgram::kFlashingUtility);
  // Said once a run: a user with the modem on a built-in port has no need of it.
  const QString prefix = platform::shell::WinePrefix();
  if (opened == platform::shell::Opened::kUnderWine && !wine_port_hint_given_ &&
      !platform::shell::HasStableComLink(prefix)) {
    wine_port_hint_given_ = true;
    desktop_.boxes.ShowMessage(WinePortHint(prefix + QStringLiteral("/dosdevices")));
  }
}

void WizardWindow::OnTunerSetupClicked() {
  Start(desktop_, folder_, QStringLiteral("\\vyro\\setup.exe"), LaunchedProgram::kTunerSetup);
}

}  // namespace installer
