// What restoring a settings file onto a modem does, decided before anything is sent: which
// groups are written with which commands, which are skipped and why. The restore follows it; the
// dry run prints it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "tuner/core/backup/settings_file.h"
#include "tuner/core/backup/transfer_report.h"

namespace tuner {

struct PlannedGroup {
  SettingGroup group;
  GroupResult skipped = GroupResult::kRestored;  // kSkipped or kNotInFile when not written
  QString why;                                   // why it is skipped
  QList<QByteArray> lines;                       // the file's lines, when written
  QList<QByteArray> commands;  // what the group's write sends, without carriage returns
};

// Why the file is not restored onto this modem at all: it was saved from a modem of another
// series. Empty when it may be; a file or a modem whose firmware was not identified is restored
// into the groups that every firmware has.
QString ModelRefusal(const SettingsFile& file, const ModemIdentity& modem);

// Every group the file or the modem has, in tab order: written when the firmware now in the modem
// has it and the register names agree (S218 and S17 are different registers), else skipped.
QList<PlannedGroup> PlanRestore(const SettingsFile& file, const ModemIdentity& modem);

// The dry run's account: the modem as the store last identified it, and per group the commands
// that would be sent or why it would be skipped.
QString PlanText(const QList<PlannedGroup>& plan, const ModemIdentity& modem);

}  // namespace tuner
