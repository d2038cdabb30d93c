/*
 * Reads and writes two option registers as a pair, the first fixed as S216 and the second named at
 * construction. Assignments builds the text that both the command line and the append use, and
 * ApplyLine reads that same form back.
 */
#include "tuner/core/groups/option_registers_rules.h"

#include "platform/text/code_page.h"
#include "tuner/core/groups/assignment_line.h"
#include "tuner/core/groups/bit_string.h"
#include "tuner/core/session/value_after_echo.h"

namespace tuner {
namespace {

const QByteArray kFirstRegister = "S216";
constexpr int kMaxRegisterValue = 255;

}  // namespace

QList<QByteArray> OptionRegistersRules::ReadQueries() const {
  return {Query(kFirstRegister), Query(second_register_)};
}

bool OptionRegistersRules::Parse(const QByteArray& buffer, Values& values) const {
  // A sign or a cut-off answer would give a wrong bit string, so it is refused like any
  // non-number.
  const int first = RegisterAnswer(buffer, Query(kFirstRegister));
  const int second = RegisterAnswer(buffer, Query(second_register_));
  // Reached only when both answers have converted, so a failure leaves the old pair. An answer of
  // 300 is kept as 44.
  values = {CheckedBits(first), CheckedBits(second)};
  return true;
}

QByteArray OptionRegistersRules::Assignments(const Values& values) const {
  // The second name follows the first number directly, as in S216=5S218=3.
  return kFirstRegister + '=' + QByteArray::number(values.first) + second_register_ + '=' +
         QByteArray::number(values.second);
}

QString OptionRegistersRules::AppendText(const Values& values) const {
  return platform::text::FromCp1251(Assignments(values));
}

void OptionRegistersRules::ApplyLine(const QByteArray& line, Values& values) const {
  const QList<QByteArray> texts = AssignedValues(line, {kFirstRegister, second_register_});
  // Both values pass the range check before the pair is assigned, so a bad second value does not
  // leave a new first one behind.
  values = {RegisterValueInRange(kFirstRegister, texts[0], 0, kMaxRegisterValue),
            RegisterValueInRange(second_register_, texts[1], 0, kMaxRegisterValue)};
}

}  // namespace tuner
