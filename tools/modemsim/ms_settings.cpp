/*
 * Keeps the six settings as normalised text, so that equal settings compare equal and Text() only
 * has to join them. Assign() splits the list at commas, passes each non-empty field through
 * Normalised() and stores the result only when all of them pass.
 */
#include "tools/modemsim/ms_settings.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace modemsim {
namespace {

constexpr size_t kFieldCount = 6;
constexpr size_t kMaxRateDigits = 6;

bool AllOf(std::string_view text, int (*predicate)(int)) {
  return std::all_of(text.begin(), text.end(),
                     [predicate](char c) { return predicate(static_cast<unsigned char>(c)); });
}

// The field as the modem keeps it; empty when the field is not acceptable.
std::string Normalised(size_t index, std::string_view field) {
  if (index == 0) {
    if (!AllOf(field, std::isalnum)) return {};
    std::string modulation(field);
    for (char& c : modulation) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return modulation;
  }
  // Six digits keep the value within 999999, which a long always holds. The round trip through a
  // number drops leading zeros, so "0300" is kept as "300".
  if (!AllOf(field, std::isdigit) || field.size() > kMaxRateDigits) return {};
  const std::string number = std::to_string(std::stol(std::string(field)));
  if (index == 1 && number != "0" && number != "1") return {};
  return number;
}

}  // namespace

MsSettings::MsSettings() : fields_{"V90", "1", "300", "28800", "300", "56000"} {}

std::string MsSettings::Text() const {
  std::string text = fields_[0];
  for (size_t i = 1; i < fields_.size(); ++i) text += "," + fields_[i];
  return text;
}

bool MsSettings::Assign(std::string_view params) {
  std::vector<std::string_view> given;
  for (size_t start = 0;;) {
    const size_t comma = params.find(',', start);
    given.push_back(params.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (given.size() > kFieldCount) return false;

  // Works on a copy, so a bad field after good ones leaves fields_ as it was. For "v34,,1200" the
  // modulation becomes "V34", the empty second field keeps its value and the third becomes "1200".
  std::array<std::string, kFieldCount> fields = fields_;
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i].empty()) continue;
    fields[i] = Normalised(i, given[i]);
    if (fields[i].empty()) return false;
  }
  fields_ = fields;
  return true;
}

}  // namespace modemsim
