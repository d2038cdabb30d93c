// Qt's own texts in Russian, as the rest of both programs: the standard buttons ("Да", "Нет",
// "Отмена"), the file dialogs, the edit boxes' context menu, the words of the command-line help.
// The interface is Russian only, so the translation is loaded whatever the locale says.
#pragma once

#include <QString>

namespace platform::ui {

// Where Qt keeps its translations (Debian: qt6-translations-l10n).
QString QtTranslationsFolder();

// Installs Qt's Russian translation ("qtbase_ru.qm" in `folder`) into the running application
// object, which owns it from then on. Where the file is missing or unreadable Qt's English stays,
// nothing is reported, and false is returned.
bool LoadQtTranslation(const QString& folder = QtTranslationsFolder());

}  // namespace platform::ui
