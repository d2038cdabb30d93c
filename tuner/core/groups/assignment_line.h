// The lines of the settings file that set a group: "AT" and the group's assignments NAME=VALUE
// back to back, as its "Записать" sends them (ATS216=5S218=3, AT+MS=V90,1,300,28800,300,56000).
// A file is outside input, and only what a group itself would send may reach the modem, so
// reading a line is strict, and each refusal says why.
#pragma once

#include <QByteArray>
#include <QList>

namespace tuner {

// The values of `line`, which must be "AT" followed by exactly the names of `names` in that order,
// each with "=" and a value that runs to the next name or to the end of the line. Throws
// platform::Error with the reason ("ожидается ATS216=…S218=…") for any other line.
QList<QByteArray> AssignedValues(const QByteArray& line, const QList<QByteArray>& names);

// The value of register `name` as a file may give it: one to three decimal digits, from `minimum`
// to `maximum`. Throws platform::Error with the reason otherwise.
int RegisterValueInRange(const QByteArray& name, const QByteArray& value, int minimum, int maximum);

}  // namespace tuner
