// The modem's setting groups, one box of the main window each, and the one table that describes
// them: what the session, the settings file, the backup and restore, the firmware gating and the
// window's boxes know of a group, they take from its row here. Adding a group is its row (and its
// name below), its rules and its box.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "tuner/core/session/request.h"

namespace tuner {

class GroupRules;

enum class SettingGroup {
  kBusySignal,
  kTransmitLevel,
  kLineAdaptation,
  kOptionRegisters,
  kSpeed,
  kToneDialing,
};

struct GroupDescription {
  SettingGroup group;
  // The caption of the group's box: "Сигнал "Линия занята"". The settings file, the backup and
  // the restore name the group by it.
  QString caption;
  // The request kind of the group's read, and how long its answer must be.
  request::Read read;
  // A line of a settings file belongs to the group when it starts with one of these.
  QList<QByteArray> line_starts;
  // Usable only on a firmware whose rule enables the firmware-dependent groups.
  bool needs_known_firmware;
  // The group's rules as the settings file and the transfer use them, on a firmware whose second
  // option register is `second_option_register` ("S218" or "S17").
  std::unique_ptr<GroupRules> (*rules)(const QByteArray& second_option_register);
};

// Every group in the order of the tabs: the order of the settings file, the backup and the
// restore.
const QList<SettingGroup>& SettingGroups();

const GroupDescription& Describe(SettingGroup group);

// The caption of the group's box.
inline const QString& GroupCaption(SettingGroup group) { return Describe(group).caption; }

// The group whose line `line` is, told by its first assignment; nullopt for a line that sets no
// group.
std::optional<SettingGroup> GroupOfLine(const QByteArray& line);

}  // namespace tuner
