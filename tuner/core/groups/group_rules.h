// One setting group's rules as the settings file, the backup and the restore use them: in the
// file's lines, whatever values the group keeps. Each group's own rules (BusySignalRules,
// SliderRegister, LineAdaptationRules, OptionRegistersRules, SpeedRules) are what its window box
// uses too, so a file line is exactly what the box's "Записать" would send.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "tuner/core/groups/setting_group.h"
#include "tuner/core/session/command_session.h"

namespace tuner {

class GroupRules {
 public:
  virtual ~GroupRules() = default;

  virtual SettingGroup Group() const = 0;
  // The read, as the group's "Считать" begins it.
  virtual request::Kind ReadKind() const = 0;
  virtual QList<QByteArray> ReadQueries() const = 0;
  // The lines "Записать" would send after a read that left `buffer`; nullopt while the answer is
  // not complete. Throws the conversion error, as the group's parser does.
  virtual std::optional<QList<QByteArray>> AnswerLines(const QByteArray& buffer) const = 0;

  // Checks one line of a settings file for this group; throws platform::Error with the reason.
  virtual void CheckLine(const QByteArray& line) const = 0;
  // For checked lines: the lines as the group writes the values they hold (the same lines, up to
  // the form of a number), the commands that restoring them sends (without their carriage
  // returns), and the sending, through the group's own write.
  virtual QList<QByteArray> CanonicalLines(const QList<QByteArray>& lines) const = 0;
  virtual QList<QByteArray> WriteCommands(const QList<QByteArray>& lines) const = 0;
  virtual void Write(CommandSession& session, const QList<QByteArray>& lines) const = 0;
};

// The rules of `group` on the firmware `version` (which names the second option register).
std::unique_ptr<GroupRules> RulesOf(SettingGroup group, const QString& version);

// The group whose line `line` is, told by its first assignment; nullopt for a line that sets no
// group.
std::optional<SettingGroup> GroupOfLine(const QByteArray& line);

}  // namespace tuner
