// The modem dialogue is single-byte text in code page 1251: what the user types in a box goes
// out in it, and what the modem sends is read in it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner {

// Characters that the code page lacks become '?'.
QByteArray ToCodePage1251(const QString& text);
QString FromCodePage1251(const QByteArray& bytes);

}  // namespace tuner
