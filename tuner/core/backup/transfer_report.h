// What a backup or a restore of the modem's settings did, group by group, and how it is told: the
// same words on the command line and in the window's summary box.
#pragma once

#include <QList>
#include <QString>

#include "tuner/core/groups/setting_group.h"

namespace tuner {

// Series and firmware codes as identification found them; empty when it recognised nothing.
struct ModemIdentity {
  QString series;
  QString firmware;
};

enum class GroupResult {
  kSaved,      // read and in the file
  kNotSaved,   // named in the file as not saved
  kRestored,   // written, read back and found equal
  kSkipped,    // not written, for a reason the detail names
  kNotInFile,  // the modem has the group, the restored file does not
  kFailed,     // written or read with an error, or read back unequal
  kNotDone,    // the run had stopped before the group
};

struct GroupOutcome {
  SettingGroup group;
  GroupResult result;
  QString detail;  // why, or what the modem answered; empty for the plain successes
};

enum class InitStringResult {
  kNone,  // nothing to do: no modem key chosen, or the file has none
  kSaved,
  kNotSaved,
  kRestored,
  kNotAsked,  // in the file, and the user did not ask for it
  kFailed,
};

struct TransferReport {
  bool identified = false;  // the modem answered the identification
  ModemIdentity modem;
  QString stopped;  // why the run stopped before its end; empty when it went through
  QList<GroupOutcome> groups;
  InitStringResult init_string = InitStringResult::kNone;
  QString init_string_detail;

  // True when every group it took up was saved or restored (groups that a restored file lacks are
  // named, and do not count), the init string too where there was one to save or one asked for,
  // and the run went through.
  bool Complete() const;
};

// The report as lines: the modem, then one line per group ("Русские регистры: пропущена — другой
// регистр: в файле S218, в модеме S17"), the init string, and why the run stopped.
QString ReportText(const TransferReport& report);

}  // namespace tuner
