// The connection speed group's answers: the +MS modulation settings and the symbol rate in S210.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tuner {

// The six +MS fields of the read's answer, as in ATE1OKAT+MS?+MS: V90,1,300,28800,300,56000OK
// ATS210?003OK: the text from 11 characters behind the AT+MS? echo (echo, "+MS:" and a blank) to
// 3 before the ATS210? echo (the OK), split at its first five commas; the sixth field is the rest.
// The fields are left as they stand. Throws the conversion error naming what the modem answered
// to AT+MS? when either echo is missing or there are fewer than five commas (a modem without +MS
// answers ERROR): such an answer holds no settings to show.
QStringList MsReplyFields(const QByteArray& buffer);

// A numeric +MS field: decimal, blanks in front allowed. Throws the conversion error.
int MsFieldValue(const QString& field);

// The symbol rate code kept in the low three bits of S210: 1 "2400" … 5 "3429"; 0, 6 and 7 name
// no rate.
int SymbolRateCode(int s210);

}  // namespace tuner
