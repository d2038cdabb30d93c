/*
 * Wires a setting group's buttons and its read to the command session. A derived box calls
 * SetButtons first, then Attach connects those buttons and registers the parser; BeginRead and
 * AppendToInitString need what Attach stored.
 */
#include "tuner/registers/register_group.h"

#include "platform/ui/guard.h"
#include "tuner/registers/init_string.h"

namespace tuner {

RegisterGroup::RegisterGroup(SettingGroup group, QWidget* tab, platform::ui::MessageBoxes& boxes)
    : QGroupBox(GroupCaption(group), tab), description_(Describe(group)), boxes_(boxes) {}

void RegisterGroup::SetButtons(QAbstractButton* read, QAbstractButton* write,
                               QAbstractButton* append) {
  read_button_ = read;
  write_button_ = write;
  append_button_ = append;
}

void RegisterGroup::Attach(CommandSession& session, QLineEdit* init_string) {
  session_ = &session;
  init_string_ = init_string;
  using platform::ui::Guard;
  connect(read_button_, &QAbstractButton::clicked, this,
          Guard(boxes_, [this] { OnReadClicked(); }));
  connect(write_button_, &QAbstractButton::clicked, this,
          Guard(boxes_, [this] { OnWriteClicked(); }));
  connect(append_button_, &QAbstractButton::clicked, this,
          Guard(boxes_, [this] { OnAppendClicked(); }));
  // The lambda keeps `this`, so the group must exist whenever the session runs the parser. An
  // exception from ShowAnswer skips EndRequest, so the request stays open.
  session.SetParser(description_.read, [this](const QByteArray& buffer) {
    if (ShowAnswer(buffer)) session_->EndRequest();
  });
}

void RegisterGroup::BeginRead(const QList<QByteArray>& queries) const {
  session_->BeginRead(description_.read.kind, queries);
}

void RegisterGroup::AppendToInitString(const QString& fragment) const {
  // The qualifier is needed: unqualified, the name would find this member.
  tuner::AppendToInitString(init_string_, fragment);
}

}  // namespace tuner
