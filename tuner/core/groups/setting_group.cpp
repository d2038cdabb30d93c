#include "tuner/core/groups/setting_group.h"

namespace tuner {

QString GroupCaption(SettingGroup group) {
  switch (group) {
    case SettingGroup::kBusySignal:
      return QStringLiteral("Сигнал \"Линия занята\"");
    case SettingGroup::kTransmitLevel:
      return QStringLiteral("Уровень выходного сигнала модема");
    case SettingGroup::kLineAdaptation:
      return QStringLiteral("Дополнительно");
    case SettingGroup::kOptionRegisters:
      return QStringLiteral("Русские регистры");
    case SettingGroup::kSpeed:
      return QStringLiteral("Параметры скорости соединения");
    case SettingGroup::kToneDialing:
      return QStringLiteral("Скорость тонального набора");
  }
  return {};
}

}  // namespace tuner
