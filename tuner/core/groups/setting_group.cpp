/*
 * Keeps one static table with a row per setting group and answers from it the order of the groups,
 * the row of a group and the group a settings line sets. The lookups walk the rows from the top,
 * so the row order decides both the listing order and which line start is tried first. A row holds
 * a function that builds the group's rules, so filling the table builds none.
 */
#include "tuner/core/groups/setting_group.h"

#include <array>

#include "tuner/core/groups/busy_signal_rules.h"
#include "tuner/core/groups/group_rules.h"
#include "tuner/core/groups/line_adaptation_rules.h"
#include "tuner/core/groups/option_registers_rules.h"
#include "tuner/core/groups/slider_register.h"
#include "tuner/core/groups/speed_rules.h"

namespace tuner {
namespace {

using Rules = std::unique_ptr<GroupRules>;

// In the order of the tabs.
const std::array<GroupDescription, 6>& Table() {
  // The size is fixed here and in the return type. A row too many does not compile, while a size
  // too large can leave a blank last row with a null `rules` pointer.
  static const std::array<GroupDescription, 6> kTable = {{
      {SettingGroup::kBusySignal,
       QStringLiteral("Сигнал \"Линия занята\""),
       {request::kBusySignal, 20},
       {"ATS203="},
       true,
       [](const QByteArray&) -> Rules { return InLines(BusySignalRules()); }},
      {SettingGroup::kTransmitLevel,
       QStringLiteral("Уровень выходного сигнала модема"),
       {request::kTransmitLevel, 10},
       {"ATS91="},
       false,
       [](const QByteArray&) -> Rules { return InLines(TransmitLevelRegister()); }},
      {SettingGroup::kLineAdaptation,
       QStringLiteral("Дополнительно"),
       {request::kLineAdaptation, 10},
       {"ATS215="},
       true,
       [](const QByteArray&) -> Rules { return InLines(LineAdaptationRules()); }},
      {SettingGroup::kOptionRegisters,
       QStringLiteral("Русские регистры"),
       {request::kOptionRegisters, 20},
       {"ATS216="},
       true,
       [](const QByteArray& second) -> Rules { return InLines(OptionRegistersRules(second)); }},
      {SettingGroup::kSpeed,
       QStringLiteral("Параметры скорости соединения"),
       {request::kSpeed, 20},
       {"AT+MS=", "ATS210="},
       false,
       [](const QByteArray&) -> Rules { return InLines(SpeedRules()); }},
      {SettingGroup::kToneDialing,
       QStringLiteral("Скорость тонального набора"),
       {request::kToneDialing, 10},
       {"ATS11="},
       false,
       [](const QByteArray&) -> Rules { return InLines(ToneDialingRegister()); }},
  }};
  return kTable;
}

}  // namespace

const QList<SettingGroup>& SettingGroups() {
  // Built on the first call and kept for the life of the program, so callers may hold the
  // reference.
  static const QList<SettingGroup> kGroups = [] {
    QList<SettingGroup> groups;
    for (const GroupDescription& row : Table()) groups << row.group;
    return groups;
  }();
  return kGroups;
}

const GroupDescription& Describe(SettingGroup group) {
  for (const GroupDescription& row : Table())
    if (row.group == group) return row;
  // A value cast from outside the enum gets the busy signal row, so the reference is valid even
  // then.
  return Table().front();  // every group has its row
}

// The comparison is by bytes, letter case included, with no blanks skipped in front. The "=" in
// each start keeps registers apart: "ATS11=50" is tone dialing, while "ATS110=5" matches no row.
std::optional<SettingGroup> GroupOfLine(const QByteArray& line) {
  for (const GroupDescription& row : Table())
    for (const QByteArray& start : row.line_starts)
      if (line.startsWith(start)) return row.group;
  return std::nullopt;
}

}  // namespace tuner
