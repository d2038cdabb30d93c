// The register-answer rules under their older include path. They live with ValueAfterEcho in the
// session; HasCompleteAnswer stays for callers that look at a buffer on its own.
#pragma once

#include <QByteArray>

#include "tuner/session/value_after_echo.h"

namespace tuner {

// Whether the echo of `query` and the three characters after it are all in `buffer`.
inline bool HasCompleteAnswer(const QByteArray& buffer, const QByteArray& query) {
  const qsizetype echo = buffer.indexOf(query);
  return echo >= 0 && buffer.size() - (echo + query.size()) >= kRegisterAnswerLength;
}

}  // namespace tuner
