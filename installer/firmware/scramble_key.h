// The key with which the firmware images are scrambled. The shipped images are made with the
// built-in key; VYRO_FIRMWARE_KEY may replace it ("start,step,bound,restart", decimal or 0x hex)
// for images made with another key.
#pragma once

#include <QString>
#include <cstdint>

namespace installer {

struct ScrambleKey {
  std::uint32_t start;        // running key value before the first byte
  std::uint32_t step;         // added before each byte
  std::uint32_t upper_bound;  // a sum above this ...
  std::uint32_t restart;      // ... sets the running key value to this
  friend bool operator==(const ScrambleKey&, const ScrambleKey&) = default;
};

inline constexpr ScrambleKey kBuiltInKey{0x1B3D, 0x0179, 0xF2A7, 0x0209};

inline constexpr char kKeyVariable[] = "VYRO_FIRMWARE_KEY";

// Parses "start,step,bound,restart"; throws platform::Error naming the variable when the text is
// not four unsigned 32-bit numbers.
ScrambleKey ParseScrambleKey(const QString& text);

// VYRO_FIRMWARE_KEY when it is set and not empty, else the built-in key.
ScrambleKey KeyInForce();

}  // namespace installer
