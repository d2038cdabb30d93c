/*
 * Cuts a settings line into the values of known names and checks register values. AssignedValues
 * looks only at the names and their order, so an empty or malformed value passes it;
 * RegisterValueInRange is the check for a value that belongs to a register.
 */
#include "tuner/core/groups/assignment_line.h"

#include <QString>
#include <algorithm>

#include "platform/error.h"

namespace tuner {
namespace {

constexpr qsizetype kMaxRegisterDigits = 3;

QString ExpectedForm(const QList<QByteArray>& names) {
  QString form = QStringLiteral("AT");
  for (const QByteArray& name : names) form += QString::fromLatin1(name) + QStringLiteral("=…");
  return form;
}

}  // namespace

QList<QByteArray> AssignedValues(const QByteArray& line, const QList<QByteArray>& names) {
  const auto refuse = [&] {
    throw platform::Error(QStringLiteral("ожидается %1").arg(ExpectedForm(names)));
  };
  if (!line.startsWith("AT")) refuse();
  qsizetype position = 2;
  QList<QByteArray> values;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QByteArray head = names[i] + '=';
    if (line.mid(position, head.size()) != head) refuse();
    // For ATS216=5S218=3 the position goes from 2 to 7, the next name is found at 8, and the value
    // between is "5"; the second round reads "3" from 13 to the end.
    position += head.size();
    qsizetype end = line.size();
    if (i + 1 < names.size()) {
      end = line.indexOf(names[i + 1] + '=', position);
      if (end < 0) refuse();
    }
    values << line.mid(position, end - position);
    position = end;
  }
  return values;
}

int RegisterValueInRange(const QByteArray& name, const QByteArray& value, int minimum,
                         int maximum) {
  // Checked before toInt, which would also take a sign or leading blanks. Three digits cannot
  // overflow an int; leading zeros are accepted, so "005" is 5.
  const bool digits =
      !value.isEmpty() && value.size() <= kMaxRegisterDigits &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits)
    throw platform::Error(QStringLiteral("%1: ожидается число от %2 до %3, а не «%4»")
                              .arg(QString::fromLatin1(name))
                              .arg(minimum)
                              .arg(maximum)
                              .arg(QString::fromUtf8(value)));
  const int number = value.toInt();
  if (number < minimum || number > maximum)
    throw platform::Error(QStringLiteral("%1=%2 вне диапазона от %3 до %4")
                              .arg(QString::fromLatin1(name), QString::fromLatin1(value))
                              .arg(minimum)
                              .arg(maximum));
  return number;
}

}  // namespace tuner
