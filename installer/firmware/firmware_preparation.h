// The work behind "Активировать выбранные микропрограммы": descramble the chosen editions'
// images in the firmware folder, then write Flashcom.ini there. No widgets: the firmware choice
// window runs it and shows its outcome.
#pragma once

#include <QString>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/editions.h"
#include "installer/firmware/scramble_key.h"

namespace installer {

struct PreparationInput {
  QString firmware_folder;  // everything read and written lies directly in it
  EditionChoice choice;
  ScrambleKey key = kBuiltInKey;
  QString web_address;  // for Flashcom.ini's web line
};

// Qirel image first, then the Xandor image, then Flashcom.ini, each put in place of its target
// only when complete. The first failing file operation throws platform::Error and nothing after
// it runs: the outputs completed before it are new and whole, the failing one and those after it
// are as they were. So Flashcom.ini is replaced only when every image it names is in place.
void PrepareFirmware(FileSystem& files, const PreparationInput& input);

}  // namespace installer
