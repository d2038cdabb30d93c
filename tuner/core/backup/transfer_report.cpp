/*
 * Turns the outcome of a backup or a restore into Russian report lines and into one yes-or-no
 * verdict. ReportText() puts the lines in a fixed order, takes the words for each result from the
 * two switch helpers and lets WithDetail() append the reason. Complete() judges the same fields
 * separately, so a new result value needs a decision in both places. Both only read the report and
 * also work on one whose run stopped early.
 */
#include "tuner/core/backup/transfer_report.h"

#include <QStringList>

namespace tuner {
namespace {

QString ResultWord(GroupResult result) {
  switch (result) {
    case GroupResult::kSaved:
      return QStringLiteral("сохранена");
    case GroupResult::kNotSaved:
      return QStringLiteral("не сохранена");
    case GroupResult::kRestored:
      return QStringLiteral("восстановлена и проверена");
    case GroupResult::kSkipped:
      return QStringLiteral("пропущена");
    case GroupResult::kNotInFile:
      return QStringLiteral("пропущена — нет в файле");
    case GroupResult::kFailed:
      return QStringLiteral("не восстановлена");
    case GroupResult::kNotDone:
      return QStringLiteral("не выполнена");
  }
  // The switch has no default label, so a compiler that checks enum switches can point out a new
  // enumerator without words; this return serves only a value outside the enum.
  return {};
}

QString InitStringWords(InitStringResult result) {
  switch (result) {
    case InitStringResult::kNone:
      return {};
    case InitStringResult::kSaved:
      return QStringLiteral("сохранена");
    case InitStringResult::kNotSaved:
      return QStringLiteral("не сохранена");
    case InitStringResult::kRestored:
      return QStringLiteral("записана в настройки модема");
    case InitStringResult::kNotAsked:
      return QStringLiteral("не восстанавливалась: не запрошено");
    case InitStringResult::kFailed:
      return QStringLiteral("не записана");
  }
  return {};
}

QString WithDetail(const QString& words, const QString& detail) {
  // The dash appears only with a detail: "не сохранена" and "ERROR" give "не сохранена — ERROR".
  return detail.isEmpty() ? words : words + QStringLiteral(" — ") + detail;
}

}  // namespace

bool TransferReport::Complete() const {
  // A run that stopped is incomplete even when all the groups it lists succeeded.
  if (!stopped.isEmpty() || !identified) return false;
  for (const GroupOutcome& outcome : groups)
    if (outcome.result != GroupResult::kSaved && outcome.result != GroupResult::kRestored &&
        outcome.result != GroupResult::kNotInFile)
      return false;
  // kNone and kNotAsked pass, since in neither case was an init string meant to be written.
  return init_string != InitStringResult::kNotSaved && init_string != InitStringResult::kFailed;
}

QString ReportText(const TransferReport& report) {
  QStringList lines;
  if (report.identified) {
    lines << (report.modem.firmware.isEmpty()
                  ? QStringLiteral("Модем: микропрограмма не определена")
                  : QStringLiteral("Модем: серия %1, микропрограмма %2")
                        .arg(report.modem.series, report.modem.firmware));
  }
  for (const GroupOutcome& outcome : report.groups)
    lines << GroupCaption(outcome.group) + QStringLiteral(": ") +
                 WithDetail(ResultWord(outcome.result), outcome.detail);
  if (report.init_string != InitStringResult::kNone)
    lines << QStringLiteral("Строка инициализации: ") +
                 WithDetail(InitStringWords(report.init_string), report.init_string_detail);
  if (!report.stopped.isEmpty()) lines << QStringLiteral("Остановлено: ") + report.stopped;
  // The lines are joined without a trailing line break; a report with nothing to tell gives an
  // empty string.
  return lines.join(u'\n');
}

}  // namespace tuner
