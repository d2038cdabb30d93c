// The running key that scrambles and descrambles firmware images. Mixing is a XOR, so the same
// stream does both. Before each byte the key value advances by the step and falls back to the
// restart value when it passes the upper bound; the byte is mixed with the value's low eight bits.
//
// Once the value has fallen back to the restart value it runs through the same cycle for ever.
// Where that cycle is short enough, its key bytes are tabled once and mixed in eight bytes at a
// time, which keeps descrambling close to the speed of a plain copy. The result is the same as
// mixing byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "installer/firmware/scramble_key.h"

namespace installer {

class KeyStream {
 public:
  explicit KeyStream(const ScrambleKey& key);

  // Mixes `size` bytes in place, continuing where the previous call stopped, so a file may be
  // handled in chunks of any size.
  void Apply(char* data, std::size_t size);

 private:
  std::uint32_t Advance(std::uint32_t value) const;
  void ApplyFromTable(char* data, std::size_t size);

  ScrambleKey key_;
  std::uint32_t value_;
  // Key bytes of one cycle, starting with the byte mixed with the restart value, followed by as
  // many more as make one long run contiguous. Empty when the cycle is too long to table.
  std::vector<unsigned char> table_;
  std::size_t period_ = 0;
  // Position in the cycle of the next byte's key, once the value has reached the cycle.
  std::size_t phase_ = 0;
  bool on_cycle_ = false;
};

}  // namespace installer
