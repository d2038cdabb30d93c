// An S-register's answer in the response buffer: the modem always gives three decimal digits,
// leading zeros kept ("040"), right after the echo of the query.
#pragma once

#include <QByteArray>

#include "tuner/session/value_after_echo.h"

namespace tuner {

inline constexpr qsizetype kRegisterAnswerLength = 3;

// Whether the echo of `query` and the three characters after it are all in `buffer`. Until they
// are, a reader waits: a shorter tail is still arriving, and "08" of "085" would read as 8.
bool HasCompleteAnswer(const QByteArray& buffer, const QByteArray& query);

// The value of an answer that is exactly three digits. A sign or a cut-off answer would give a
// wrong value where every bit counts, so it throws the conversion error like any non-number.
int ThreeDigitValue(const EchoValue& answer);

}  // namespace tuner
