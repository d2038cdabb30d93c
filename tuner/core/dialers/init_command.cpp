/*
 * Converts an init string to the modem's bytes and refuses, by exception, what one command line
 * cannot carry.
 */
#include "tuner/core/dialers/init_command.h"

#include <QList>

#include "platform/error.h"
#include "platform/text/code_page.h"

namespace tuner::dialers {

QString InitStringName(const QString& init_string) {
  return QStringLiteral("Строку инициализации «%1»").arg(init_string);
}

std::optional<uchar> ControlCharacter(QByteArrayView bytes) {
  // The cast matters where char is signed: Cyrillic bytes of CP1251 would be negative there and
  // pass for control characters.
  for (const char c : bytes)
    if (uchar(c) < 0x20 || uchar(c) == 0x7f) return uchar(c);
  return std::nullopt;
}

QByteArray InitCommand(const QString& init_string) {
  const auto refuse = [&](const QString& why) {
    throw platform::Error(
        QStringLiteral("%1 нельзя передать модему: %2").arg(InitStringName(init_string), why));
  };
  QByteArray command = "AT";
  // Converting one code point at a time lets the error name the exact character, and keeps
  // surrogate pairs whole.
  for (const char32_t c : init_string.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    try {
      command += platform::text::ToCp1251(character, platform::text::Unmappable::kRefuse);
    } catch (const platform::Error&) {
      refuse(QStringLiteral("символа «%1» нет в его кодовой странице (CP1251)").arg(character));
    }
  }
  // A carriage return in the string, for example, is refused with code 13.
  if (const auto control = ControlCharacter(command))
    refuse(QStringLiteral("управляющий символ (код %1) закончил бы команду").arg(*control));
  return command;
}

}  // namespace tuner::dialers
