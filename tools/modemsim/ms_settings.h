// The +MS modulation settings: modulation, automatic mode, lowest and highest transmit rate,
// lowest and highest receive rate, kept as the texts that +MS? reports.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace modemsim {

class MsSettings {
 public:
  // Factory settings: V90,1,300,28800,300,56000.
  MsSettings();

  // The six fields joined by commas, as +MS? reports them.
  std::string Text() const;

  // Applies the parameter list of "+MS=<params>". A field that is empty or missing keeps its
  // value, as the command allows omitting trailing parameters. Returns false and changes nothing
  // when there are more than six fields, the modulation is not letters and digits, the automatic
  // mode is not 0 or 1, or a rate is not a decimal number of at most six digits.
  bool Assign(std::string_view params);

  bool operator==(const MsSettings&) const = default;

 private:
  std::array<std::string, 6> fields_;
};

}  // namespace modemsim
