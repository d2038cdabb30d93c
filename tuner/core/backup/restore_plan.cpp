/*
 * Works out, without sending anything, what a restore would do to each group of settings.
 * ModelRefusal settles first whether the file fits the modem's series at all; PlanRestore then
 * gives each group its commands or the reason it is skipped, and PlanText turns that list into the
 * dry run's text. The restore follows the same list, so a change in how a group is planned shows
 * in both.
 */
#include "tuner/core/backup/restore_plan.h"

#include <QStringList>

#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/groups/group_rules.h"
#include "tuner/core/session/command_session.h"

namespace tuner {
namespace {

QString FirmwareName(const QString& firmware) {
  return firmware.isEmpty() ? QStringLiteral("неизвестной микропрограммы") : firmware;
}

}  // namespace

QString ModelRefusal(const SettingsFile& file, const ModemIdentity& modem) {
  // An empty series on either side counts as a match, so a file from an unrecognised modem still
  // passes. The empty string returned here means there is no objection.
  if (file.series.isEmpty() || modem.series.isEmpty() || file.series == modem.series) return {};
  return QStringLiteral(
             "файл сохранён с модема серии %1, а этот модем — серии %2: настройки "
             "другой модели не восстанавливаются")
      .arg(file.series, modem.series);
}

QList<PlannedGroup> PlanRestore(const SettingsFile& file, const ModemIdentity& modem) {
  const QList<SettingGroup> on_modem = GroupsOnFirmware(modem.firmware);
  QList<PlannedGroup> plan;
  for (SettingGroup group : SettingGroups()) {
    // Each entry starts as one to be written, holding the file's lines; the branches below only
    // turn it into a skipped one.
    PlannedGroup planned{group, GroupResult::kRestored, {}, file.LinesOf(group), {}};
    const bool in_file = !planned.lines.isEmpty();
    // A group that neither side has is left out of the plan instead of being listed as skipped.
    if (!in_file && !on_modem.contains(group)) continue;
    const QByteArray file_register = SecondOptionRegisterOn(file.firmware);
    const QByteArray modem_register = SecondOptionRegisterOn(modem.firmware);
    if (!in_file) {
      planned.skipped = GroupResult::kNotInFile;
    } else if (!on_modem.contains(group)) {
      planned.skipped = GroupResult::kSkipped;
      planned.why = QStringLiteral("её нет у %1").arg(FirmwareName(modem.firmware));
    } else if (group == SettingGroup::kOptionRegisters && file_register != modem_register) {
      planned.skipped = GroupResult::kSkipped;
      planned.why =
          QStringLiteral("другой регистр: в файле %1, в модеме %2")
              .arg(QString::fromLatin1(file_register), QString::fromLatin1(modem_register));
    } else {
      // The commands follow the modem's firmware, not the file's. The branches above have already
      // ruled out a group this firmware lacks, so its rules can be used here.
      planned.commands = RulesOf(group, modem.firmware)->WriteCommands(planned.lines);
    }
    // Cleared only now, because in_file and WriteCommands above need the lines.
    if (planned.skipped != GroupResult::kRestored) planned.lines.clear();
    plan << planned;
  }
  return plan;
}

QString PlanText(const QList<PlannedGroup>& plan, const ModemIdentity& modem) {
  QStringList lines = {
      QStringLiteral("Пробный запуск: модему ничего не отправлено."),
      modem.firmware.isEmpty()
          ? QStringLiteral("Модем по последнему определению: микропрограмма не определена")
          : QStringLiteral("Модем по последнему определению: серия %1, микропрограмма %2")
                .arg(modem.series, modem.firmware),
      QStringLiteral("Восстановление сначала определит модем (ATE1, ATI3) и проверит каждую "
                     "записанную группу её чтением.")};
  for (const PlannedGroup& planned : plan) {
    const QString caption = GroupCaption(planned.group) + QStringLiteral(": ");
    if (planned.skipped == GroupResult::kNotInFile) {
      lines << caption + QStringLiteral("пропускается — нет в файле");
    } else if (planned.skipped == GroupResult::kSkipped) {
      lines << caption + QStringLiteral("пропускается — ") + planned.why;
    } else {
      lines << caption + QStringLiteral("отправляется");
      for (const QByteArray& command : planned.commands)
        lines << QStringLiteral("  ") + QString::fromUtf8(command);
    }
  }
  return lines.join(u'\n');
}

}  // namespace tuner
