/*
 * Builds the licence dialog and ties its two answers to the wizard. The wizard's step 1 calls
 * ShowWindow and then StartAcceptanceDelay, whose timeout enables the accept button that the
 * constructor left disabled. Accepting reports back through LicenceAccepted, and both answers
 * merely hide the window, so one object keeps its button state and position between showings.
 */
#include "installer/licence_window.h"

#include <QScrollBar>
#include <QStyle>

#include "installer/licence_text.h"
#include "installer/window_look.h"
#include "installer/wizard_window.h"
#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/png_icon.h"
#include "platform/ui/text_colour.h"
#include "platform/ui/window_keys.h"

namespace installer {
namespace {

namespace form = platform::ui::form;

// The accept and decline buttons, one under the other, in their colours.
QPushButton* AnswerButton(QWidget* parent, const char* name, const QString& text, int top,
                          const QColor& colour) {
  // Only the top differs: 392 + 25 ends at 417, which leaves 7 pixels before the second button at
  // 424.
  QPushButton* button = form::Button(parent, name, 104, top, 369, 25, text);
  platform::ui::SetReadableTextColour(button, colour);
  return button;
}

}  // namespace

// `wizard` is the Qt parent as well as the receiver of the acceptance; `boxes` is held by
// reference and must outlive the window.
LicenceWindow::LicenceWindow(WizardWindow& wizard, platform::ui::MessageBoxes& boxes,
                             std::unique_ptr<OneShotTimer> timer)
    : QWidget(&wizard, Qt::Tool), wizard_(wizard), boxes_(boxes) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Лицезнионное соглашение"));
  setFont(platform::ui::FormFont(kTextPixels));
  platform::ui::SetAccessibleRole(this, QAccessible::Dialog);
  // main.cpp repeats this size, plus frame and title bar, as its largest window (545 x 485);
  // change both together.
  setFixedSize(platform::ui::Scaled(QSize(537, 453)));

  agreement_ = new QPlainTextEdit(this);
  agreement_->setObjectName(QStringLiteral("Memo1"));
  agreement_->setGeometry(platform::ui::Scaled(QRect(16, 16, 505, 361)));
  agreement_->setReadOnly(true);
  agreement_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  agreement_->setPlainText(LicenceLines().join(QLatin1Char('\n')));
  agreement_->setAccessibleName(LicenceLines().first());  // the agreement's own title

  accept_button_ = AnswerButton(
      this, "BitBtn1", QStringLiteral("Я согласен с условиями и принимаю лицензионное соглашение"),
      392, kDoneColour);
  accept_button_->setIcon(platform::ui::CommonStylePicture(QStringLiteral("standardbutton-apply"),
                                                           *style(), QStyle::SP_DialogApplyButton));
  accept_button_->setEnabled(false);
  decline_button_ = AnswerButton(
      this, "BitBtn2",
      QStringLiteral("Я не согласен с условиями и не принимаю лицензионное соглашение"), 424,
      kOpenColour);

  // Owns the timer either way; the object name goes only to the real one made here.
  acceptance_delay_ = timer
                          ? std::move(timer)
                          : std::make_unique<QtOneShotTimer>(this, QStringLiteral("RxTimerEvent1"));

  using platform::ui::Guard;
  connect(accept_button_, &QPushButton::clicked, this,
          Guard(boxes_, [this] { OnAcceptClicked(); }));
  connect(decline_button_, &QPushButton::clicked, this,
          Guard(boxes_, [this] { OnDeclineClicked(); }));
  // No default: the agreement is accepted or declined on purpose, never by a stray Enter.
  // Escape does what the close box does, as in every other window: it only hides the window.
  platform::ui::PressButtonsOnEnter(this);
  platform::ui::CloseOnEscape(this);
  // Once enabled, the accept button stays so for the rest of the run.
  acceptance_delay_->on_timeout = [this] { accept_button_->setEnabled(true); };
}

void LicenceWindow::ShowWindow() { ShowSubWindow(this, placed_); }

void LicenceWindow::StartAcceptanceDelay() {
  // Starting a running QTimer restarts it: without this check, a second press of step 1 after 40 s
  // would put off the enabling to 90 s.
  if (acceptance_delay_started_) return;
  acceptance_delay_started_ = true;
  acceptance_delay_->Start(kAcceptanceDelayMs);
}

void LicenceWindow::OnAcceptClicked() {
  // Accepting again is harmless, as the wizard only sets the same states once more.
  wizard_.LicenceAccepted();
  hide();
}

// Tells the wizard nothing, so declining after an earlier acceptance leaves step 2 open.
void LicenceWindow::OnDeclineClicked() { hide(); }

}  // namespace installer
