#include "tuner/core/groups/speed_answer.h"

#include "platform/text/code_page.h"
#include "tuner/core/groups/bit_string.h"
#include "tuner/core/session/str_to_int.h"

namespace tuner {
namespace {

const QByteArray kMsEcho = "AT+MS?";
const QByteArray kS210Echo = "ATS210?";
constexpr int kMsFields = 6;
// From the start of the AT+MS? echo to the first field: the echo, "+MS:" and a blank.
constexpr qsizetype kFieldsOffset = 11;
// The OK behind the last field.
constexpr qsizetype kOkLength = 2;

}  // namespace

QStringList MsReplyFields(const QByteArray& buffer) {
  const qsizetype p = buffer.indexOf(kMsEcho);
  const qsizetype q = buffer.indexOf(kS210Echo);
  if (p >= 0 && q >= 0) {
    const qsizetype length = q - p - kFieldsOffset - kOkLength;
    if (length >= 0) {
      QStringList fields =
          platform::text::FromCp1251(buffer.mid(p + kFieldsOffset, length)).split(u',');
      if (fields.size() >= kMsFields) {
        fields[kMsFields - 1] = fields.mid(kMsFields - 1).join(u',');
        return fields.mid(0, kMsFields);
      }
    }
  }
  // Name what came back for AT+MS?, so that an ERROR shows as such.
  const QByteArray answer =
      p < 0 ? buffer.left(q < 0 ? buffer.size() : q)
            : buffer.mid(p + kMsEcho.size(), q > p ? q - p - kMsEcho.size() : -1);
  throw NotAnIntegerError(platform::text::FromCp1251(answer));
}

int MsFieldValue(const QString& field) {
  qsizetype start = 0;
  while (start < field.size() && (field[start] == u' ' || field[start] == u'\t')) ++start;
  return StrToInt(field.mid(start));
}

int SymbolRateCode(int s210) {
  if (s210 < 0) return 0;  // a modem never reports one; the bit string has no form for it
  return BitStringToNumber(NumberToBitString(s210).left(3) + QStringLiteral("00000"));
}

}  // namespace tuner
