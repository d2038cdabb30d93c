// The settings-file reader on any bytes: either a file or the refusal naming one of its lines.
// A file it reads holds only commands that its groups send, each within the modem's command
// buffer, restores into commands that fit too, and reads back the same from the text the backup
// would write of it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "tuner/core/backup/settings_file.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/groups/setting_group.h"

namespace {

bool FitsTheModem(const QByteArray& command) {
  return command.startsWith("AT") && command.size() - 2 <= tuner::kModemCommandBuffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  tuner::SettingsFile file;
  try {
    file = tuner::ParseSettingsFile(bytes);
  } catch (const tuner::SettingsFileError& error) {
    FUZZ_CHECK(error.Line() >= 1 && error.Line() <= bytes.count('\n') + 2);
    FUZZ_CHECK(!error.Reason().isEmpty());
    return 0;
  }
  for (const tuner::SettingsFileGroup& group : file.groups) {
    FUZZ_CHECK(!group.lines.isEmpty());
    for (const QByteArray& line : group.lines) {
      FUZZ_CHECK(FitsTheModem(line));
      FUZZ_CHECK(tuner::GroupOfLine(line) == group.group);
    }
    // Checked lines convert without an error, into commands the modem can take.
    const auto rules = tuner::RulesOf(group.group, file.firmware);
    for (const QByteArray& command : rules->WriteCommands(group.lines))
      FUZZ_CHECK(FitsTheModem(command) || command == "at&w&w0&w1");
    FUZZ_CHECK(!rules->CanonicalLines(group.lines).isEmpty());
  }
  FUZZ_CHECK(tuner::ParseSettingsFile(tuner::SettingsFileText(file)) == file);
  return 0;
}
