/*
 * Moves text between the init string box and the chosen modem's stored value. Reading and writing
 * both look up the modem's key first and stop there if it is missing.
 */
#include "tuner/registers/init_string.h"

#include <optional>

#include "platform/ui/message_boxes.h"
#include "tuner/core/modems/chosen_modem.h"

namespace tuner {
namespace {

// The chosen modem's key, or nullopt with the user told.
std::optional<QString> ChosenModemKey(platform::ui::MessageBoxes& boxes) {
  std::optional<QString> path = ChosenModemKeyPath();
  if (!path) boxes.ShowMessage(kNoModemChosenMessage);
  return path;
}

}  // namespace

void ReadInitString(QLineEdit* init_string, platform::ui::MessageBoxes& boxes) {
  // The value is loaded before setText() runs, so an exception leaves the box untouched.
  if (const auto path = ChosenModemKey(boxes)) init_string->setText(LoadUserInit(*path));
}

bool WriteInitString(QLineEdit* init_string, platform::ui::MessageBoxes& boxes) {
  const auto path = ChosenModemKey(boxes);
  // A failed store leaves by exception, so false means only that no modem key was found.
  if (path) StoreUserInit(*path, init_string->text());
  return path.has_value();
}

void ClearInitString(QLineEdit* init_string) { init_string->clear(); }

void AppendToInitString(QLineEdit* init_string, const QString& fragment) {
  init_string->setText(init_string->text() + fragment);
}

}  // namespace tuner
