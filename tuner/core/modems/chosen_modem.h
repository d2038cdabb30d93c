// The chosen modem's instance key: its model's name, and its user init string, the value
// USERINIT that the modem driver sends at every connection. The init string is free text:
// nothing here checks or parses it.
#pragma once

#include <QString>
#include <optional>

namespace tuner {

// Said instead of touching the registry when no modem key is stored.
inline const QString kNoModemChosenMessage =
    QStringLiteral("Модем не выбран: сначала выберите модем в окне «Модем»");

// The stored modem key path; nullopt when it names no key below the root: the registry layer
// collapses empty components, so "" and "\" alike would open the root itself.
std::optional<QString> ChosenModemKeyPath();

// The instance key's "Model"; empty when no modem is chosen, or the value is missing or of
// another type.
QString ChosenModemModel();

// USERINIT as "Читать" loads it: the key opened with full access and created when missing; a key
// that cannot be opened reads as empty text, a missing value too. Throws "Invalid data type for
// 'USERINIT'" for a value of another type.
QString LoadUserInit(const QString& key_path);

// USERINIT as a backup keeps it, changing nothing: nullopt when the key is missing or may not be
// read, empty text for a missing value. Throws as LoadUserInit.
std::optional<QString> ReadUserInit(const QString& key_path);

// Stores `text` as USERINIT exactly (empty text stays an empty value), creating the key when
// missing. Throws "Failed to set data for 'USERINIT'" when the key cannot be opened or the write
// is refused.
void StoreUserInit(const QString& key_path, const QString& text);

}  // namespace tuner
