// The rules that turn a register's answer into settings, on any response buffer: the three-digit
// answer, the option bits, the halves of S215 and the symbol rate code. Every value an answer
// can give converts to bits and back unchanged; anything else is the conversion error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/error.h"
#include "tuner/core/groups/bit_string.h"
#include "tuner/core/groups/line_adaptation_rules.h"
#include "tuner/core/groups/speed_rules.h"
#include "tuner/core/session/value_after_echo.h"

namespace {

const QByteArray kQueries[] = {"ATS203?", "ATS10?",  "ATS11?",  "ATS17?", "ATS91?",
                               "ATS210?", "ATS215?", "ATS216?", "ATS218?"};

void CheckAnswer(const QByteArray& buffer, const QByteArray& query) {
  int value;
  try {
    value = tuner::ThreeDigitValue(tuner::ValueAfterEcho(buffer, query));
  } catch (const platform::Error&) {
    return;
  }
  FUZZ_CHECK(value >= 0 && value <= 999);
  // A value read after an echo had all three of its characters there.
  if (const qsizetype echo = buffer.indexOf(query); echo >= 0)
    FUZZ_CHECK(buffer.size() - (echo + query.size()) >= tuner::kRegisterAnswerLength);

  const QString bits = tuner::NumberToBitString(value);
  FUZZ_CHECK(bits.size() == 8);
  FUZZ_CHECK(tuner::BitStringToNumber(bits) == value);

  const tuner::LineAdaptationPositions halves = tuner::S215ToPositions(value);
  FUZZ_CHECK(halves.aggressiveness >= 0 && halves.aggressiveness <= 15);
  FUZZ_CHECK(halves.aggressiveness + 16 * halves.noise_detector == value);

  const int code = tuner::SymbolRateCode(value);
  FUZZ_CHECK(code == (value & 7));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QByteArray& query : kQueries) CheckAnswer(buffer, query);

  // Eight characters from a hand-edited or damaged source: a number or the conversion error.
  FuzzedDataProvider input(data, size);
  const QString bits =
      QString::fromLatin1(QByteArray::fromStdString(input.ConsumeBytesAsString(8)));
  if (bits.size() == 8) {
    try {
      const int value = tuner::BitStringToNumber(bits);
      FUZZ_CHECK(value >= 0 && value <= 9 * 255);
    } catch (const platform::Error&) {
    }
  }

  // The sliders' positions 1 to 9 make S215 and come back from it.
  const int aggressiveness = input.ConsumeIntegralInRange(1, 9);
  const int noise_detector = input.ConsumeIntegralInRange(1, 9);
  const int s215 = tuner::S215FromPositions(aggressiveness, noise_detector);
  const tuner::LineAdaptationPositions back = tuner::S215ToPositions(s215);
  FUZZ_CHECK(back.aggressiveness == aggressiveness && back.noise_detector == noise_detector);
  return 0;
}
