/*
 * Joins the firmware folder with each edition's file names and passes the paths on: every chosen
 * image is descrambled under the same key, then the same choice decides which images the
 * configuration file lists.
 */
#include "installer/firmware/firmware_preparation.h"

#include "installer/firmware/flashcom_ini.h"
#include "installer/firmware/image_descrambler.h"

namespace installer {
namespace {

QString InFolder(const QString& folder, const char* name) {
  return folder + QLatin1Char('/') + QLatin1String(name);
}

void PrepareEdition(FileSystem& files, const PreparationInput& input, const Edition& edition) {
  DescrambleImage(files, InFolder(input.firmware_folder, edition.scrambled_image),
                  InFolder(input.firmware_folder, edition.image), input.key);
}

}  // namespace

void PrepareFirmware(FileSystem& files, const PreparationInput& input) {
  // With neither edition chosen no image is touched, yet Flashcom.ini is still written, with
  // FileCnt=2.
  if (input.choice.qirel) PrepareEdition(files, input, kQirelEdition);
  if (input.choice.xandor) PrepareEdition(files, input, kXandorEdition);
  WriteFlashcomIni(files, InFolder(input.firmware_folder, kFlashcomIniName),
                   FlashcomIniLines(input.choice, input.web_address));
}

}  // namespace installer
