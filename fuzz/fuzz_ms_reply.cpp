// The +MS reply parser on any response buffer: six fields or the conversion error, and every
// field's conversion, as the speed group's read uses them, ends in a number or that error.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/error.h"
#include "tuner/core/groups/speed_rules.h"
#include "tuner/core/session/value_after_echo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QStringList fields;
  try {
    fields = tuner::MsReplyFields(buffer);
  } catch (const platform::Error&) {
    return 0;
  }
  FUZZ_CHECK(fields.size() == 6);
  for (const QString& field : fields) {
    try {
      tuner::MsFieldValue(field);
    } catch (const platform::Error&) {
    }
  }
  try {
    const int code = tuner::SymbolRateCode(tuner::ValueAfterEcho(buffer, "ATS210?").value);
    FUZZ_CHECK(code >= 0 && code <= 7);
  } catch (const platform::Error&) {
  }
  return 0;
}
