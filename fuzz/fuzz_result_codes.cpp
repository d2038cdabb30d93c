// The result-code recognizer on any received bytes, cut into any pieces: the lines it recognises
// do not depend on how the bytes arrive, and each is a result code as the table spells it.
// Caret notation is read from the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "tuner/core/session/caret_notation.h"
#include "tuner/core/session/result_codes.h"

using tuner::ResultCode;
using tuner::ResultLine;

namespace {

bool Spelled(const ResultLine& result) {
  switch (result.code) {
    case ResultCode::kOk:
      return result.line == "OK";
    case ResultCode::kRing:
      return result.line == "RING";
    case ResultCode::kBusy:
      return result.line == "BUSY";
    case ResultCode::kVoice:
      return result.line == "VOICE";
    case ResultCode::kNoCarrier:
      return result.line == "NO CARRIER";
    case ResultCode::kNoDialTone:
      return result.line == "NO DIALTONE";
    case ResultCode::kError:
      return result.line == "ERROR";
    case ResultCode::kConnect:
      return result.line.startsWith("CONNECT");
  }
  return false;
}

bool operator==(const ResultLine& a, const ResultLine& b) {
  return a.code == b.code && a.line == b.line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  tuner::ResultCodeRecognizer whole;
  const QList<ResultLine> at_once = whole.Feed(bytes);
  for (const ResultLine& result : at_once) FUZZ_CHECK(Spelled(result));

  // The same bytes in pieces whose sizes come from the bytes themselves.
  FuzzedDataProvider sizes(data, size);
  tuner::ResultCodeRecognizer pieces;
  QList<ResultLine> in_pieces;
  qsizetype offset = 0;
  while (offset < bytes.size()) {
    const qsizetype piece = sizes.ConsumeIntegralInRange<qsizetype>(1, 64);
    in_pieces += pieces.Feed(bytes.mid(offset, piece));
    offset += piece;
  }
  FUZZ_CHECK(in_pieces.size() == at_once.size());
  for (qsizetype i = 0; i < at_once.size(); ++i) FUZZ_CHECK(in_pieces[i] == at_once[i]);

  const QByteArray command = tuner::FromCaretNotation(bytes);
  FUZZ_CHECK(command.size() <= bytes.size());
  if (!bytes.contains('^')) FUZZ_CHECK(command == bytes);
  return 0;
}
