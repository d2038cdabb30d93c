// What every setting group's box shares: the title from the group's caption, the three buttons
// "Считать", "Записать" and "В строку" connected through the guard, the group's read begun, and
// its parser plugged into the session's dispatcher. The group's rules live in tuner/core; a box
// shows their values in its controls and reads them back from there.
#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QGroupBox>
#include <QLineEdit>

#include "platform/ui/message_boxes.h"
#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace tuner {

class RegisterGroup : public QGroupBox {
  Q_OBJECT
 public:
  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  // "Считать", "Записать" and "В строку" (the firmware gating sets some of them).
  QAbstractButton* ReadButton() const { return read_button_; }
  QAbstractButton* WriteButton() const { return write_button_; }
  QAbstractButton* AppendButton() const { return append_button_; }

 protected:
  // `boxes` show what the group's handlers let escape and what the group has to say.
  RegisterGroup(SettingGroup group, QWidget* tab, platform::ui::MessageBoxes& boxes);

  // The three buttons, once the box has built them; the group keeps them.
  void SetButtons(QAbstractButton* read, QAbstractButton* write, QAbstractButton* append);

  virtual void OnReadClicked() = 0;
  virtual void OnWriteClicked() = 0;
  virtual void OnAppendClicked() = 0;
  // The dispatcher's step for the read: shows what the answer holds and returns true, after which
  // the request is ended; false, changing nothing, while the answer is not complete. A conversion
  // error thrown here leaves the request as it is.
  virtual bool ShowAnswer(const QByteArray& buffer) = 0;

  CommandSession& Session() const { return *session_; }
  // Every "Считать": the group's read with `queries`.
  void BeginRead(const QList<QByteArray>& queries) const;
  // Every "В строку": the fragment goes straight after the init string box's text.
  void AppendToInitString(const QString& fragment) const;

 private:
  const GroupDescription& description_;
  platform::ui::MessageBoxes& boxes_;
  QAbstractButton* read_button_ = nullptr;
  QAbstractButton* write_button_ = nullptr;
  QAbstractButton* append_button_ = nullptr;
  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
