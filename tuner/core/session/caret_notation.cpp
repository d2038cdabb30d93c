/*
 * Turns control bytes into printable text and caret letters back into control bytes. The two are
 * not exact inverses: "M-" and "^?" stay as text on the way back.
 */
#include "tuner/core/session/caret_notation.h"

namespace tuner {

QByteArray CaretNotation(const QByteArray& bytes) {
  QByteArray text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    // 0x8D gives "M-" and then, as 0x0D, "^M".
    if (byte >= 0x80) {
      text.append("M-");
      byte &= 0x7F;
    }
    if (byte < 0x20) {
      text.append('^').append(static_cast<char>(byte + 0x40));
    } else if (byte == 0x7F) {
      text.append("^?");
    } else {
      text.append(static_cast<char>(byte));
    }
  }
  return text;
}

QByteArray FromCaretNotation(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
    if (text[i] == '^' && letter) {
      // Clearing 0x20 makes the letter upper-case: for "^m", 0x6D becomes 0x4D, which is 77, and
      // 77 - 64 is 13.
      out.append(static_cast<char>((next & ~0x20) - 64));
      ++i;
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

}  // namespace tuner
