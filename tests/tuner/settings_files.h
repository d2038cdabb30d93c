// Settings files for the tests, written out as the format has them: a whole good one, and the
// table of bad ones that every reader of a file must refuse before anything is sent.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace test_settings_files {

// A file with the header for `series` and `firmware` ("не определена" for an unknown firmware),
// the given lines between header and end, and the end line unless `whole` is false.
inline QByteArray File(const QByteArray& series, const QByteArray& firmware,
                       const QList<QByteArray>& body, bool whole = true) {
  QByteArray text =
      "; Ovrelin v 5.20: настройки модема\n"
      "; Модель: Zentrik " +
      series + "\n; Серия: " + series + "\n; Микропрограмма: " + firmware + "\n";
  for (const QByteArray& line : body) text += line + '\n';
  if (whole) text += "; Конец файла настроек\n";
  return text;
}

// Every group's line of a firmware with S218, values other than the simulator's factory ones.
inline QList<QByteArray> AllGroups(const QByteArray& second_register = "S218") {
  return {"; Сигнал \"Линия занята\"",
          "ATS203=041S204=071S205=031S206=046S207=005",
          "; Уровень выходного сигнала модема",
          "ATS91=12",
          "; Дополнительно",
          "ATS215=115",
          "; Русские регистры",
          "ATS216=5" + second_register + "=3",
          "; Параметры скорости соединения",
          "AT+MS=V92,0,300,48000,300,56000",
          "ATS210=4",
          "; Скорость тонального набора",
          "ATS11=70"};
}

struct BadFile {
  const char* name;
  QByteArray bytes;
  int line;           // where it is refused, counted from 1
  const char* cause;  // a piece of the reason
};

inline QList<BadFile> BadFiles() {
  const auto ktrv2 = [](const QList<QByteArray>& body, bool whole = true) {
    return File("KTRV2", "33a", body, whole);
  };
  // Line 5 is the first after the header.
  return {
      {"empty", "", 1, "пуст"},
      {"not ours: a hive", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n", 1,
       "не файл настроек"},
      {"not ours: bare commands", "ATS91=10\nATS11=70\n", 1, "не файл настроек"},
      {"truncated after a line", ktrv2({"ATS91=12"}, false), 6, "обрывается"},
      {"truncated inside a line", ktrv2({"ATS91=12", "ATS203=041S204=07"}, false), 6,
       "ожидается ATS203=…S204=…S205=…S206=…S207=…"},
      {"a register no group has: ATS0=1", ktrv2({"ATS0=1"}), 5, "не задаёт ни одной группы"},
      {"factory settings: AT&F", ktrv2({"AT&F"}), 5, "не задаёт ни одной группы"},
      {"reset: ATZ", ktrv2({"ATS91=12", "ATZ"}), 6, "не задаёт ни одной группы"},
      {"another command after a group's", ktrv2({"ATS91=12S0=1"}), 5, "S91: ожидается число"},
      {"S91 above a byte", ktrv2({"ATS91=256"}), 5, "S91=256 вне диапазона от 0 до 255"},
      {"S11 that is no number", ktrv2({"ATS11=fast"}), 5,
       "S11: ожидается число от 0 до 255, а не «FAST»"},
      {"S205 above a byte", ktrv2({"ATS203=041S204=071S205=256S206=046S207=005"}), 5,
       "S205=256 вне диапазона"},
      {"S216 as four digits", ktrv2({"ATS216=0005S218=3"}), 5, "S216: ожидается число"},
      {"+MS with an unknown protocol", ktrv2({"AT+MS=V33,1,300,28800,300,56000"}), 5,
       "протокол «V33»"},
      {"+MS with a rate that is no number", ktrv2({"AT+MS=V90,1,300,33.6k,300,56000"}), 5,
       "«33.6K» на месте 4 — не число"},
      {"+MS with five values", ktrv2({"AT+MS=V90,1,300,28800,300"}), 5, "6 значений"},
      {"longer than the modem's command buffer",
       ktrv2({"ATS203=0041S204=0071S205=0031S206=0046S207=005"}), 5, "буфер команд"},
      {"CR inside a line", ktrv2({"ATS91=12\rATS0=1"}), 5, "возврат каретки"},
      {"NUL inside a line", ktrv2({QByteArray("ATS91=12\0", 9)}), 5, "NUL"},
      {"escape in a comment", ktrv2({"; \x1b[2J"}), 5, "управляющий знак 0x1b"},
      {"not UTF-8", ktrv2({"; \xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8"}), 5, "UTF-8"},
      {"UTF-8 cut off at the end of a line", ktrv2({"; Модем \xd0"}), 5, "UTF-8"},
      {"a command after the store command", ktrv2({"ATS91=12", "at&w&w0&w1", "ATS11=70"}), 7,
       "после команды сохранения в строке 6"},
      {"the store command twice", ktrv2({"ATS91=12", "at&w&w0&w1", "AT&W&W0&W1"}), 7,
       "после команды сохранения в строке 6"},
      {"a group twice", ktrv2({"ATS91=12", "; again", "ATS91=13"}), 7, "уже задана в строке 5"},
      {"init string twice", ktrv2({"; USERINIT=S7=60", "; USERINIT=S7=45"}), 6,
       "уже есть в строке 5"},
      {"a command before the header's firmware",
       "; Ovrelin v 5.20: настройки модема\n; Серия: KTRV2\nATS91=12\n"
       "; Микропрограмма: 33a\n; Конец файла настроек\n",
       3, "перед строками заголовка"},
      {"no firmware in the header", "; Ovrelin v 5.20: настройки модема\n; Конец файла настроек\n",
       2, "в заголовке нет строк"},
      {"a line after the end", ktrv2({"ATS91=12"}) + "ATS11=70\n", 7, "после конца"},
      {"firmware unknown to the tuner", File("KTRV2", "34b", {}), 4, "«34b» неизвестна"},
      {"firmware of another series", File("KTRV2", "11b", {}), 4, "нет микропрограммы 11b"},
      {"a group the header's firmware lacks", File("KTRV1", "2200", {"ATS215=85"}), 5,
       "нет у микропрограммы «2200»"},
      {"S17 on a firmware with S218", ktrv2({"ATS216=5S17=3"}), 5, "ожидается ATS216=…S218=…"},
      {"larger than any settings file", ktrv2({"; " + QByteArray(64 * 1024, 'x')}), 1,
       "больше 64 КиБ"},
  };
}

}  // namespace test_settings_files
