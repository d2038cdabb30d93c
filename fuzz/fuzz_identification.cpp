// The identification of an ATI3 answer on any bytes: the row it picks occurs in the answer, and
// no later row of the table does.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "tuner/core/firmware/identification_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray answer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<tuner::IdRow> row = tuner::IdentifyAnswer(answer);

  const auto& table = tuner::IdentificationTable();
  qsizetype last = -1;
  for (qsizetype i = 0; i < static_cast<qsizetype>(table.size()); ++i)
    if (answer.contains(table[i].answer_text)) last = i;
  FUZZ_CHECK(row.has_value() == (last >= 0));
  if (!row) return 0;
  FUZZ_CHECK(row->answer_text == table[last].answer_text);
  FUZZ_CHECK(row->modem == table[last].modem && row->version == table[last].version);
  // Every identified answer names a pair that the information tab can show.
  FUZZ_CHECK(tuner::DisplayRowFor(row->modem, row->version).has_value());
  return 0;
}
