/*
 * Decides from a stored version code which setting groups are usable, what the second option
 * register is called and which texts its option bits get. VersionTable holds one rule per code and
 * GatingRuleFor finds it; GroupsOnFirmware and SecondOptionRegisterOn build on that and add the
 * fallbacks for a code without a rule. RulesOf then creates a group's rules for the register name
 * found.
 */
#include "tuner/core/firmware/gating_table.h"

#include <array>

namespace tuner {
namespace {

struct VersionRule {
  const char* version;
  GatingRule rule;
};

// The second register's list comes before that of S216: Enabled(kC, kP, s218) puts list C into
// S218 and list P into S216.
GatingRule Enabled(OptionList second_bits = OptionList::kNone,
                   OptionList first_bits = OptionList::kNone,
                   const QString& second_register_name = {}) {
  GatingRule rule;
  rule.enable = true;
  rule.second_register_name = second_register_name;
  rule.second_bits = second_bits;
  rule.first_bits = first_bits;
  return rule;
}

// The builds without the aggressiveness slider all load list Q for S216.
GatingRule WithoutSlider(OptionList second_bits) {
  // No register name is given, so SecondOptionRegisterOn answers S218 for these builds.
  GatingRule rule = Enabled(second_bits, OptionList::kQ);
  rule.disable_slider = true;
  return rule;
}

// enable stays false, so GroupsOnFirmware starts from the same groups as for an unknown version.
GatingRule Unsupported() {
  GatingRule rule;
  rule.unsupported = true;
  return rule;
}

// The codes must equal the version codes of the identification table, letter case included, or an
// identified modem is treated as unknown. Each code stands here once, as GatingRuleFor stops at
// the first match. A new row also needs the array size raised, here and in the return type.
const std::array<VersionRule, 16>& VersionTable() {
  static const QString s17 = QStringLiteral("S17");
  static const QString s218 = QStringLiteral("S218");
  static const std::array<VersionRule, 16> table = {{
      {"2200", Unsupported()},
      {"or1", Enabled(OptionList::kA, OptionList::kNone, s17)},
      {"QE.beta35", Enabled(OptionList::kB, OptionList::kNone, s218)},
      {"13ab", Enabled(OptionList::kC, OptionList::kP, s218)},
      {"ofr", Enabled(OptionList::kC, OptionList::kP, s218)},
      {"11b", Enabled()},
      {"11ab", Enabled()},
      {"12ab", Enabled()},
      {"28a", WithoutSlider(OptionList::kD)},
      {"29a", WithoutSlider(OptionList::kD)},
      {"30a", WithoutSlider(OptionList::kD)},
      {"31", WithoutSlider(OptionList::kD)},
      {"32", WithoutSlider(OptionList::kD)},
      {"33a", WithoutSlider(OptionList::kE)},
      {"XE.beta35", WithoutSlider(OptionList::kF)},
      {"OR2", WithoutSlider(OptionList::kG)},
  }};
  return table;
}

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* text : texts) out << QString::fromLatin1(text);
  return out;
}

}  // namespace

// The place in a list is the bit number, so the unused entries must stay: "Show renegs" is bit 2
// in list A but bit 1 in list B.
QStringList OptionListTexts(OptionList list) {
  static const char* const kNotUsed = "Not used";
  switch (list) {
    case OptionList::kNone:
      return {};
    case OptionList::kA:
      return Texts({"Mute All", "Listen renegs", "Show renegs", kNotUsed, kNotUsed, kNotUsed,
                    kNotUsed, kNotUsed});
    case OptionList::kB:
      return Texts({"Listen renegs", "Show renegs", "Test speed", "Mute All", kNotUsed, kNotUsed,
                    kNotUsed, kNotUsed});
    case OptionList::kC:
      return Texts({"Listen renegs", "Show renegs", "Mute", "Noise filter", "ForceFB test1",
                    "ForceFB test2", kNotUsed, kNotUsed});
    case OptionList::kD:
      return Texts({"Listen renegs", "Show renegs", kNotUsed, kNotUsed, kNotUsed, kNotUsed,
                    kNotUsed, kNotUsed});
    case OptionList::kE:
      return Texts({"Listen renegs", "Show renegs", kNotUsed, "Force FallBack", kNotUsed, kNotUsed,
                    kNotUsed, kNotUsed});
    case OptionList::kF:
      return Texts({"Listen renegs", "Show renegs", "Test speed", "Force FallBack", kNotUsed,
                    kNotUsed, kNotUsed, kNotUsed});
    case OptionList::kG:
      return Texts({"Listen renegs", "Show renegs", "Reserved", "Force FallBack", kNotUsed,
                    kNotUsed, kNotUsed, kNotUsed});
    // Texts repeat within a list: "Noise filter" is both bit 6 and bit 7 here, so a text cannot
    // serve as the key to a bit.
    case OptionList::kP:
      return Texts({"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "Test", kNotUsed,
                    kNotUsed, "Noise filter", "Noise filter"});
    case OptionList::kQ:
      return Texts({"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "Test", "Test",
                    "Noise filter", "Noise filter", "Max speed"});
  }
  return {};
}

std::optional<GatingRule> GatingRuleFor(const QString& version) {
  for (const VersionRule& row : VersionTable())
    if (version == QLatin1String(row.version)) return row.rule;
  return std::nullopt;
}

// Three outcomes: "11b" enables everything and gets all groups; an unknown code gets those that
// need no known firmware; "2200" gets the latter without kSpeed. The order of SettingGroups() is
// kept, as groups are only left out.
QList<SettingGroup> GroupsOnFirmware(const QString& version) {
  const std::optional<GatingRule> rule = GatingRuleFor(version);
  if (rule && rule->enable) return SettingGroups();
  QList<SettingGroup> groups;
  for (SettingGroup group : SettingGroups())
    if (!Describe(group).needs_known_firmware) groups << group;
  if (rule && rule->unsupported) groups.removeOne(SettingGroup::kSpeed);
  return groups;
}

// "or1" gives S17; "28a", whose rule has no name, and an unknown code both give S218.
QByteArray SecondOptionRegisterOn(const QString& version) {
  const std::optional<GatingRule> rule = GatingRuleFor(version);
  if (rule && !rule->second_register_name.isEmpty()) return rule->second_register_name.toLatin1();
  return "S218";
}

// The version reaches the rules only through the register name, so firmwares that share a second
// register get rules built from the same argument.
std::unique_ptr<GroupRules> RulesOf(SettingGroup group, const QString& version) {
  return Describe(group).rules(SecondOptionRegisterOn(version));
}

}  // namespace tuner
