// Taking a register's answer out of the response buffer, where echoes and answers run together
// (ATE1OKATS203?040OK...).
#pragma once

#include <QByteArray>
#include <QString>

namespace tuner {

struct EchoValue {
  QString text;  // the characters as received, leading zeros kept
  int value;
};

// The three characters that follow the first occurrence of `echo` in `buffer`, and their
// decimal value. With p the echo's position counted from 1 they are those at p + length(echo)
// onwards; a missing echo counts as p = 0, so they are taken from position length(echo). Near the
// end of the buffer there may be fewer than three. Throws "'%s' is not a valid integer value"
// when they are not a decimal number.
EchoValue ValueAfterEcho(const QByteArray& buffer, const QByteArray& echo);

// The modem answers an S-register query with exactly three decimal digits, leading zeros kept.
inline constexpr qsizetype kRegisterAnswerLength = 3;

// The value of an answer that is exactly three digits. Anything else throws the conversion error
// naming what arrived: a cut-off answer would read as another number ("01" of "010"), and a sign
// or an ERROR is no register's value.
int ThreeDigitValue(const EchoValue& answer);

// The register's answer after the echo of `query` in `buffer`, which must be exactly three digits
// (ThreeDigitValue of ValueAfterEcho): anything else throws the conversion error naming what
// arrived.
int RegisterAnswer(const QByteArray& buffer, const QByteArray& query);

}  // namespace tuner
