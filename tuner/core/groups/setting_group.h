// The modem's setting groups, one box of the main window each. The settings file, the backup and
// the restore name a group by its box's caption and take the groups in the order of the tabs.
#pragma once

#include <QString>
#include <array>

namespace tuner {

enum class SettingGroup {
  kBusySignal,
  kTransmitLevel,
  kLineAdaptation,
  kOptionRegisters,
  kSpeed,
  kToneDialing,
};

inline constexpr std::array<SettingGroup, 6> kSettingGroups = {
    SettingGroup::kBusySignal,      SettingGroup::kTransmitLevel, SettingGroup::kLineAdaptation,
    SettingGroup::kOptionRegisters, SettingGroup::kSpeed,         SettingGroup::kToneDialing};

// The caption of the group's box: "Сигнал "Линия занята"".
QString GroupCaption(SettingGroup group);

}  // namespace tuner
