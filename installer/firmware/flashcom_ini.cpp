/*
 * Builds Flashcom.ini in two separate steps. FlashcomIniLines puts the sections together in memory
 * as plain text, from fixed tables, the edition choice and the web address, and touches no file.
 * WriteFlashcomIni then encodes whatever lines it is given, adds the line ends and replaces the
 * target. The counts in the first section must agree with the entries listed in the later ones,
 * and only the file count is computed.
 */
#include "installer/firmware/flashcom_ini.h"

#include "platform/text/code_page.h"

namespace installer {
namespace {

// The flashing utility matches the modem's ATI3 answer against these; they are kept exactly as
// the utility has always been given them, odd blanks and commas included.
// clang-format off
constexpr const char* kValidators[] = {
    "Validator01=ATI3, *, ACF3_V1.70218A-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator02=ATI3, *, ACF3_V1.088-V90_P21_FSH, UPDATABLE, SC56D Serial, KP-56VX-Smart V.92 & V.90 Modem 2002/01/24,",
    "Validator03=ATI3, *, ACF3_V1.702-V90_P21_FSH, UPDATABLE, SC56D Serial, ,",
    "Validator04=ATI3, *, ACF3_V1.70207-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator05=ATI3, *, ACF3_V1.70204-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator06=ATI3, *, ACF3_V1.70205-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator07=ATI3, *, ACF3_V1.70206-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator08=ATI3, *, ACF3_V1.70207-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator09=ATI3, *, ACF3_V1.70208-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator10=ATI3, *, ACF3_V1.70209-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator11=ATI3, *, ACF3_V1.70210-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator12=ATI3, *, ACF3_V1.70211-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator13=ATI3, *, ACF3_V1.70212-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator14=ATI3, *, ACF3_V1.70213-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator15=ATI3, *, ACF3_V1.70214-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator16=ATI3, *, ACF3_V1.70215-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator17=ATI3, *, ACF3_V1.70216-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator18=ATI3, *, ACF3_V1.70218-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator19=ATI3, *, ACF3_V1.70218a-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator20=ATI3, *, ACF3_V1.702.OR1-V92_P21_FSH, UPDATABLE, SC56D Serial, Zentrik-Dashrel 56k Ext V.92 Modem,",
    "Validator21=ATI3, *, Dashrel@56 k Xandor Edition OR2 --V92_P21_FSH, UPDATABLE, Dashrel@56k ext Only, Zentrik Dashrel@56k Ext Modem,",
    "Validator22=ATI3, *, Dashrel@56k XE.beta35 --V92_P21_FSH,UPDATABLE, Dashrel@56k ext Only, Zentrik Dashrel@56k Ext Modem,",
    "Validator23=ATI3, *, ACF3_QE.BETA35--V92_P21_FSH,UPDATABLE, Dashrel@56k ext Only, Zentrik Dashrel@56k Ext Modem,",
};

// The number inside each string is typed by hand, as in the validator table, so a row added or
// removed means renumbering the rest and changing PostFlashCmdCnt.
constexpr const char* kPostFlashCmds[] = {
    "Cmd01=AT&F",
    "Cmd02=AT+GCI=B8",
    "Cmd03=AT&F",
    "Cmd04=AT%E2L2M1X4",
    "Cmd05=AT&W&W0&W1",
    "Cmd06=ATZ",
    "Cmd07=AT%8CXT0303CXT0303",
};
// clang-format on

template <std::size_t N>
void Append(QStringList& lines, const char* const (&texts)[N]) {
  // N is deduced from the array itself, so a longer table is appended in full with no change here;
  // the counts written under [General] do not follow it.
  for (const char* text : texts) lines << QString::fromUtf8(text);
}

// Gives one [Files] entry for an edition. The number is padded with zeros to two digits, so 3 with
// the Xandor Edition yields "File03=xe_beta35.s37, 2, FIRMWARE, Xandor Edition Beta35, ", with the
// trailing comma and blank kept.
QString EditionLine(int number, const Edition& edition) {
  return QStringLiteral("File%1=%2, 2, FIRMWARE, %3, ")
      .arg(number, 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(edition.image), QLatin1String(edition.description));
}

}  // namespace

QStringList FlashcomIniLines(const EditionChoice& choice, const QString& web_address) {
  QStringList lines;
  // The 2 stands for File01 and File02, which are listed whatever the choice: both editions give
  // FileCnt=4, one gives 3. The validator and command counts are literals that match the present
  // table lengths, 23 and 7. The empty string at the end becomes the blank line between sections.
  lines << QStringLiteral("[General]") << QStringLiteral("FileCnt=%1").arg(2 + choice.Count())
        << QStringLiteral("ValidatorCnt=23") << QStringLiteral("PostFlashCmdCnt=7") << QString();
  lines << QStringLiteral("[Options]")
        << QStringLiteral("OemAbout=Zentrik Dashrel@56k External Modem")
        << QStringLiteral(
               "OemWarning=Не выключайте питание модема и компьютера до окончания обновления")
        << QStringLiteral("OemAboutWebPage=World Wide Web Site: ") + web_address
        << QStringLiteral("OemAboutSupport=") << QStringLiteral("AllowForceUpdate=1")
        << QStringLiteral("OemName=") << QString();
  lines << QStringLiteral("[Files]")
        << QStringLiteral("File01=F46Aload.S37, 1, LOADER, loader, , ASCII")
        << QStringLiteral("File02=acf1088.s37, 2, FIRMWARE, Заводская,");
  // With both editions the Xandor Edition comes first, although the Qirel image is prepared
  // first: the flashing utility offers the editions in this order.
  int number = 3;
  // Numbers are handed out as lines are added, so they never leave a gap: with both editions
  // Xandor is File03 and Qirel File04, while Qirel alone is File03.
  if (choice.xandor) lines << EditionLine(number++, kXandorEdition);
  if (choice.qirel) lines << EditionLine(number++, kQirelEdition);
  lines << QString() << QStringLiteral("[Validators]");
  Append(lines, kValidators);
  lines << QString() << QStringLiteral("[PostFlashCmds]");
  Append(lines, kPostFlashCmds);
  return lines;
}

void WriteFlashcomIni(FileSystem& files, const QString& path, const QStringList& lines) {
  // Converted first, so that a text problem never leaves a half-written file behind.
  QList<QByteArray> encoded;
  // kRefuse makes an unmappable character an error instead of a substitute. Every line gets CR LF,
  // the last one too, and an empty line becomes just those two bytes.
  for (const QString& line : lines)
    encoded << platform::text::ToCp1251(line, platform::text::Unmappable::kRefuse) + "\r\n";
  std::unique_ptr<OutputFile> out = files.CreateReplacement(path);
  for (const QByteArray& bytes : encoded)
    out->Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // The target changes only here. If a write throws, this call is not reached and the old
  // Flashcom.ini stays in place.
  out->Commit();
}

}  // namespace installer
