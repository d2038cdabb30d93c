/*
 * Gives the setting groups one interface that works on settings-file lines, though each group
 * keeps its own type of values. RulesInLines turns lines into values through the group's
 * ApplyLine, and values into lines or commands through its Lines and WriteCommands. RulesOf picks
 * the rules for a known group, and GroupOfLine finds the group from a line's beginning. The
 * adapter keeps no values between calls.
 */
#include "tuner/core/groups/group_rules.h"

#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/groups/busy_signal_rules.h"
#include "tuner/core/groups/line_adaptation_rules.h"
#include "tuner/core/groups/option_registers_rules.h"
#include "tuner/core/groups/slider_register.h"
#include "tuner/core/groups/speed_rules.h"

namespace tuner {
namespace {

// A group's own rules seen through the file's lines.
template <class Rules>
class RulesInLines final : public GroupRules {
 public:
  explicit RulesInLines(Rules rules) : rules_(std::move(rules)) {}

  SettingGroup Group() const override { return rules_.Group(); }
  request::Kind ReadKind() const override { return rules_.ReadKind(); }
  QList<QByteArray> ReadQueries() const override { return rules_.ReadQueries(); }

  // Parses into fresh initial values and formats them at once. A false from Parse means the answer
  // is still incomplete and becomes nullopt, while an exception passes through to the caller.
  std::optional<QList<QByteArray>> AnswerLines(const QByteArray& buffer) const override {
    typename Rules::Values values = rules_.Initial();
    if (!rules_.Parse(buffer, values)) return std::nullopt;
    return rules_.Lines(values);
  }

  void CheckLine(const QByteArray& line) const override {
    typename Rules::Values values = rules_.Initial();
    // The parsed values are thrown away; the check lies in whether ApplyLine throws.
    rules_.ApplyLine(line, values);
  }
  QList<QByteArray> CanonicalLines(const QList<QByteArray>& lines) const override {
    return rules_.Lines(Values(lines));
  }
  QList<QByteArray> WriteCommands(const QList<QByteArray>& lines) const override {
    return rules_.WriteCommands(Values(lines));
  }
  void Write(CommandSession& session, const QList<QByteArray>& lines) const override {
    rules_.Write(session, Values(lines));
  }

 private:
  // Applies the lines in order to one set of values, so a group with several kinds of line, such
  // as AT+MS= and ATS210= for speed, can gather them. An empty list gives the initial values. As
  // this function is also named Values, the type is spelled typename Rules::Values.
  typename Rules::Values Values(const QList<QByteArray>& lines) const {
    typename Rules::Values values = rules_.Initial();
    for (const QByteArray& line : lines) rules_.ApplyLine(line, values);
    return values;
  }

  Rules rules_;
};

template <class Rules>
std::unique_ptr<GroupRules> InLines(Rules rules) {
  return std::make_unique<RulesInLines<Rules>>(std::move(rules));
}

}  // namespace

std::unique_ptr<GroupRules> RulesOf(SettingGroup group, const QString& version) {
  switch (group) {
    case SettingGroup::kBusySignal:
      return InLines(BusySignalRules());
    case SettingGroup::kTransmitLevel:
      return InLines(TransmitLevelRegister());
    case SettingGroup::kLineAdaptation:
      return InLines(LineAdaptationRules());
    case SettingGroup::kOptionRegisters:
      // The version matters for this group alone, since it decides the second register's name.
      return InLines(OptionRegistersRules(SecondOptionRegisterOn(version)));
    case SettingGroup::kSpeed:
      return InLines(SpeedRules());
    case SettingGroup::kToneDialing:
      return InLines(ToneDialingRegister());
  }
  return nullptr;
}

// Looks at the start of the line only; the rest is left to CheckLine. The '=' belongs to each
// start, so "ATS11=" does not match a line beginning "ATS110=".
std::optional<SettingGroup> GroupOfLine(const QByteArray& line) {
  static const struct {
    const char* start;
    SettingGroup group;
  } kStarts[] = {
      {"ATS203=", SettingGroup::kBusySignal},     {"ATS91=", SettingGroup::kTransmitLevel},
      {"ATS215=", SettingGroup::kLineAdaptation}, {"ATS216=", SettingGroup::kOptionRegisters},
      {"AT+MS=", SettingGroup::kSpeed},           {"ATS210=", SettingGroup::kSpeed},
      {"ATS11=", SettingGroup::kToneDialing}};
  for (const auto& start : kStarts)
    if (line.startsWith(start.start)) return start.group;
  return std::nullopt;
}

}  // namespace tuner
