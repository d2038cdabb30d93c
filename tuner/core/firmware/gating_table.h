// Which firmware supports which setting groups, and how it names its option bits. Plain data,
// so that it is checked without a window.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "tuner/core/groups/group_rules.h"
#include "tuner/core/groups/setting_group.h"

namespace tuner {

// The option-bit name lists. A to G go into the list of the second option register, P and Q into
// the list of S216. Every list has eight entries, one per bit, bit 0 first.
enum class OptionList { kNone, kA, kB, kC, kD, kE, kF, kG, kP, kQ };

// The eight texts of a list; empty for kNone.
QStringList OptionListTexts(OptionList list);

// What one firmware version does to the main window. What a rule leaves unset keeps the state
// that an earlier gating (or the window as created) gave it.
struct GatingRule {
  bool unsupported = false;      // show the "not supported" message and switch everything off
  bool enable = false;           // enable the seven firmware-dependent controls
  bool disable_slider = false;   // the aggressiveness slider: this firmware lacks it
  QString second_register_name;  // name of the second option register; empty: unchanged
  OptionList second_bits = OptionList::kNone;  // into the second option register's list
  OptionList first_bits = OptionList::kNone;   // into the S216 list
};

// The rule of a stored version code, compared exactly (case included); nullopt for an empty or
// unknown code.
std::optional<GatingRule> GatingRuleFor(const QString& version);

// The setting groups that the window leaves usable on a firmware, in tab order: all six where its
// rule enables the firmware-dependent groups; for an empty or unknown version the groups that the
// gating never touches (transmit level, connection speed, tone dialing); for the unsupported
// firmware those less the connection speed group, which its rule switches off. Only the version
// decides: within one run of the window an earlier gating may leave more switched off.
QList<SettingGroup> GroupsOnFirmware(const QString& version);

// The second option register of a firmware: the name its rule gives, else "S218" as the window
// starts with.
QByteArray SecondOptionRegisterOn(const QString& version);

// The rules of `group` on the firmware `version` (which names the second option register).
std::unique_ptr<GroupRules> RulesOf(SettingGroup group, const QString& version);

inline const QString kUnsupportedFirmwareMessage =
    QStringLiteral("данная версия микропрограммы не поддерживается");

}  // namespace tuner
