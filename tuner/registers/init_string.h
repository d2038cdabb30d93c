// The init string box on the main tab and the chosen modem's USERINIT value, which the modem
// driver sends at every connection. The text is free: nothing here checks or parses it.
#pragma once

#include <QLineEdit>
#include <QString>

#include "platform/ui/message_boxes.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/modems/modem_class.h"

namespace tuner {

// Without a modem key stored, both tell the user kNoModemChosenMessage and touch nothing.

// "Читать": replaces the box's text by the stored USERINIT. The modem's key is opened with full
// access and created when missing; a key that cannot be opened reads as empty text, a missing
// value too. Throws "Invalid data type for 'USERINIT'" for a value of another type; the box then
// keeps its text.
void ReadInitString(QLineEdit* init_string, platform::ui::MessageBoxes& boxes);

// "Записать": stores the box's text as USERINIT exactly as shown (empty text stays an empty
// value); true when it did. Throws "Failed to set data for 'USERINIT'" when the key cannot be
// opened or the write is refused.
bool WriteInitString(QLineEdit* init_string, platform::ui::MessageBoxes& boxes);

// "Очистить": empties the box; the registry is not touched.
void ClearInitString(QLineEdit* init_string);

// Every "В строку": the fragment goes straight after the current text, with no separator.
void AppendToInitString(QLineEdit* init_string, const QString& fragment);

}  // namespace tuner
