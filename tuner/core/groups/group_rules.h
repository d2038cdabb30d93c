// One setting group's rules as the settings file, the backup and the restore use them: in the
// file's lines, whatever values the group keeps. Each group's own rules (BusySignalRules,
// SliderRegister, LineAdaptationRules, OptionRegistersRules, SpeedRules) are what its window box
// uses too, so a file line is exactly what the box's "Записать" would send.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

#include "tuner/core/session/command_session.h"

namespace tuner {

class GroupRules {
 public:
  virtual ~GroupRules() = default;

  // The queries of the read, as the group's "Считать" sends them.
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

// A group's own rules seen through the file's lines.
template <class Rules>
class RulesInLines final : public GroupRules {
 public:
  explicit RulesInLines(Rules rules) : rules_(std::move(rules)) {}

  QList<QByteArray> ReadQueries() const override { return rules_.ReadQueries(); }

  std::optional<QList<QByteArray>> AnswerLines(const QByteArray& buffer) const override {
    typename Rules::Values values = rules_.Initial();
    if (!rules_.Parse(buffer, values)) return std::nullopt;
    return rules_.Lines(values);
  }

  void CheckLine(const QByteArray& line) const override {
    typename Rules::Values values = rules_.Initial();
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

}  // namespace tuner
