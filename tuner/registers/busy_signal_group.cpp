/*
 * Builds the group's five captioned boxes and its buttons, and passes texts between the boxes and
 * BusySignalRules, which makes the queries, parses the answers and does the writing. Reading sends
 * the queries first, and ShowAnswer fills the boxes later from the received buffer. Writing and
 * appending both start from the texts shown at that moment, so edits made by hand are included.
 * The boxes are the only place where this class keeps the values.
 */
#include "tuner/registers/busy_signal_group.h"

#include <QStyle>

#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/png_icon.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

const QString kCadenceEditorName = QStringLiteral("Редактор сигнала \"Занято\"");

}  // namespace

BusySignalGroup::BusySignalGroup(QWidget* tab, platform::ui::MessageBoxes& boxes)
    : RegisterGroup(SettingGroup::kBusySignal, tab, boxes) {
  setObjectName(QStringLiteral("GroupBox1"));
  setGeometry(platform::ui::Scaled(QRect(24, 8, 297, 185)));
  min_tone_caption_ =
      form::Label(this, "Label10", 8, 32, QStringLiteral("Минимальное время сигнала"));
  max_tone_caption_ =
      form::Label(this, "Label11", 8, 56, QStringLiteral("Максимальное время сигнала"));
  min_pause_caption_ =
      form::Label(this, "Label12", 8, 80, QStringLiteral("Минимальное время паузы"));
  max_pause_caption_ =
      form::Label(this, "Label13", 8, 104, QStringLiteral("Максимальное время паузы"));
  cycles_caption_ =
      form::Label(this, "Label14", 8, 128, QStringLiteral("Количество циклов сигнала"));
  min_tone_edit_ = form::Edit(this, "Edit2", 176, 24, 97);
  max_tone_edit_ = form::Edit(this, "Edit3", 176, 48, 97);
  min_pause_edit_ = form::Edit(this, "Edit4", 176, 72, 97);
  max_pause_edit_ = form::Edit(this, "Edit5", 176, 96, 97);
  cycles_edit_ = form::Edit(this, "Edit6", 176, 120, 97);
  // Each box is named by its caption, not by the group, for a screen reader.
  min_tone_caption_->setBuddy(min_tone_edit_);
  max_tone_caption_->setBuddy(max_tone_edit_);
  min_pause_caption_->setBuddy(min_pause_edit_);
  max_pause_caption_->setBuddy(max_pause_edit_);
  cycles_caption_->setBuddy(cycles_edit_);
  auto* read_button =
      form::FlatButton(this, "SpeedButton4", 8, 152, 81, 22, QStringLiteral("Считать"));
  auto* write_button =
      form::FlatButton(this, "SpeedButton5", 88, 152, 81, 22, QStringLiteral("Записать"));
  auto* append_button =
      form::FlatButton(this, "SpeedButton8", 168, 152, 81, 22, QStringLiteral("В строку"));
  cadence_editor_button_ =
      form::FlatButton(this, "LMD3DEffectButton1", 256, 152, 26, 26, QString());
  // Keeps the button's frame drawn at all times, not just while the pointer is over it.
  cadence_editor_button_->setAutoRaise(false);
  cadence_editor_button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  cadence_editor_button_->setIcon(platform::ui::CommonStylePicture(
      QStringLiteral("viewdetailed"), *style(), QStyle::SP_FileDialogDetailedView));
  // A picture alone says nothing to a screen reader, nor to everyone who sees it.
  cadence_editor_button_->setAccessibleName(kCadenceEditorName);
  cadence_editor_button_->setToolTip(kCadenceEditorName);
  cadence_editor_button_->setEnabled(false);  // until the first read has sent its queries
  // Hands the three buttons to the base class. The editor button is not among them, so this class
  // looks after its enabled state itself.
  SetButtons(read_button, write_button, append_button);
}

// Shown and ShowAnswer match boxes to texts by index alone, so the order here must stay that of
// BusySignalValues::texts. Swapping two entries would put values in the wrong boxes without any
// error.
std::array<QLineEdit*, 5> BusySignalGroup::Edits() const {
  return {min_tone_edit_, max_tone_edit_, min_pause_edit_, max_pause_edit_, cycles_edit_};
}

// Takes the texts as they stand, without checking or converting them; an empty box gives an empty
// text. The loop runs over texts, which therefore must not have more entries than Edits().
BusySignalValues BusySignalGroup::Shown() const {
  BusySignalValues values;
  for (size_t i = 0; i < values.texts.size(); ++i) values.texts[i] = Edits()[i]->text();
  return values;
}

// The order matters: if BeginRead throws, the editor button keeps its state. Nothing in this class
// disables the button again after a read.
void BusySignalGroup::OnReadClicked() {
  BeginRead(rules_.ReadQueries());
  cadence_editor_button_->setEnabled(true);
}

// Parses into a local copy, so a buffer that the rules do not accept returns false and leaves the
// boxes untouched. On success all the boxes are overwritten, including edits that were not written
// yet.
bool BusySignalGroup::ShowAnswer(const QByteArray& buffer) {
  BusySignalValues values;
  if (!rules_.Parse(buffer, values)) return false;
  for (size_t i = 0; i < values.texts.size(); ++i) Edits()[i]->setText(values.texts[i]);
  return true;
}

void BusySignalGroup::OnWriteClicked() { rules_.Write(Session(), Shown()); }

// Uses the same shown texts as a write, but adds them to the init string and does not use the
// session here.
void BusySignalGroup::OnAppendClicked() { AppendToInitString(rules_.AppendText(Shown())); }

}  // namespace tuner
