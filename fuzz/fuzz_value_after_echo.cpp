// ValueAfterEcho on any buffer and any echo: it gives at most three characters taken from where
// the rule says, or throws the conversion error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/error.h"
#include "tuner/core/session/value_after_echo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string echo = input.ConsumeRandomLengthString(16);
  const std::string rest = input.ConsumeRemainingBytesAsString();
  const QByteArray buffer = QByteArray::fromStdString(rest);
  const QByteArray echo_text = QByteArray::fromStdString(echo);
  try {
    const tuner::EchoValue answer = tuner::ValueAfterEcho(buffer, echo_text);
    FUZZ_CHECK(answer.text.size() >= 1 && answer.text.size() <= 3);
    const qsizetype found = buffer.indexOf(echo_text);
    const qsizetype start = (found < 0 ? 0 : found) + echo_text.size() - (found < 0 ? 1 : 0);
    FUZZ_CHECK(answer.text == QString::fromLatin1(buffer.mid(start, 3)));
    FUZZ_CHECK(answer.value >= -99 && answer.value <= 999);
  } catch (const platform::Error&) {
  }
  return 0;
}
