/*
 * Words what the user is told about starting Windows programs under Linux. SayWhyNotStarted turns
 * a launch result into at most one message box, while WinePortHint only builds its text and leaves
 * showing it to the caller.
 */
#include "installer/launch_messages.h"

namespace installer {

void SayWhyNotStarted(platform::shell::Opened opened, LaunchedProgram program, const QString& path,
                      platform::ui::MessageBoxes& boxes) {
  using platform::shell::Opened;
  if (opened == Opened::kNotAProgram) {
    boxes.ShowMessage(QStringLiteral("%1 — не программа для Windows, запускать нечего. Проверьте "
                                     "дистрибутив микропрограммы.")
                          .arg(path));
    return;
  }
  // From here on the one cause reported is missing Wine; every other result returns without a
  // message.
  if (opened != Opened::kNeedsWine) return;
  // The advice differs by program: the flashing utility is needed, so its text tells how to
  // install Wine, while the other text explains that the setup program is not needed on Linux.
  if (program == LaunchedProgram::kFlashingUtility)
    boxes.ShowMessage(QStringLiteral(
        "Утилита прошивки FlashCom32 — программа для Windows: для её запуска нужен Wine, а он не "
        "установлен.\n\nУстановите его командой\nsudo apt install wine\n(на 64-разрядной системе "
        "нужна и 32-разрядная часть, wine32: см. «Помощь» тюнера, «Обновление микропрограммы в "
        "Linux») и снова нажмите «Установка микропрограммы»."));
  else
    boxes.ShowMessage(QStringLiteral(
        "Программа установки утилиты VYRO — программа для Windows, для её запуска нужен Wine, а он "
        "не установлен.\n\nВ Linux она не нужна: тюнер уже установлен вместе с этим установщиком, "
        "это программа dial (в меню — «Ovrelin»)."));
}

// `dosdevices` is only quoted in the text; whether a port link is missing there is for the caller
// to establish.
QString WinePortHint(const QString& dosdevices) {
  return QStringLiteral(
             "Утилита прошивки запущена в Wine. К модему она обращается через COM-порт Wine, а в "
             "%1 нет ссылки COM-порта на постоянное имя устройства модема.\n\nЕсли утилита не "
             "находит модем на USB-переходнике, закройте её, выполните в терминале\ndial "
             "--wine-port\nи снова нажмите «Установка микропрограммы»; в утилите выберите тот же "
             "COM-порт, что в тюнере. Встроенные порты COM1–COM4 Wine видит и так.")
      .arg(dosdevices);
}

}  // namespace installer
