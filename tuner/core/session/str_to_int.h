// The tuner's one conversion of text to a number. Edit boxes, modem answers and stored settings
// all go through it, so they fail alike with the same message.
#pragma once

#include <QString>

#include "platform/error.h"

namespace tuner {

// Converts decimal text: an optional '+' or '-' followed by one or more digits 0-9, nothing
// else (no blanks, no other bases). Throws platform::Error "'<text>' is not a valid integer
// value" for anything else, including values outside the 32-bit signed range.
int StrToInt(const QString& text);

// The conversion error for `text`, for checks of a number's form beyond StrToInt's.
platform::Error NotAnIntegerError(const QString& text);

}  // namespace tuner
