/*
 * Decides whether a query's echo and its full answer have arrived, and accepts an answer only as
 * plain digits.
 */
#include "tuner/registers/register_answer.h"

#include <algorithm>

#include "tuner/common/str_to_int.h"

namespace tuner {

bool HasCompleteAnswer(const QByteArray& buffer, const QByteArray& query) {
  const qsizetype echo = buffer.indexOf(query);
  return echo >= 0 && buffer.size() - (echo + query.size()) >= kRegisterAnswerLength;
}

// Throws for "ERR" or a cut-off "01"; the explicit range also refuses signs and non-ASCII digits.
int ThreeDigitValue(const EchoValue& answer) {
  const bool digits = answer.text.size() == kRegisterAnswerLength &&
                      std::all_of(answer.text.begin(), answer.text.end(),
                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) throw NotAnIntegerError(answer.text);
  return answer.value;
}

}  // namespace tuner
