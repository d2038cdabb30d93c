#include "installer/firmware/key_stream.h"

#include <algorithm>
#include <cstring>

namespace installer {
namespace {
constexpr std::uint64_t kLongestTabledCycle = 1 << 20;
constexpr std::size_t kRunBytes = 64 * 1024;
}  // namespace

KeyStream::KeyStream(const ScrambleKey& key) : key_(key), value_(key.start) {
  if (key.step == 0) return;  // no cycle through the restart value to speak of
  // From the restart value the key climbs by the step until the next climb passes the bound.
  const std::uint64_t period = key.restart > key.upper_bound
                                   ? 1
                                   : (std::uint64_t{key.upper_bound} - key.restart) / key.step + 1;
  if (period > kLongestTabledCycle) return;
  period_ = static_cast<std::size_t>(period);
  table_.resize(period_ + kRunBytes);
  std::uint32_t value = key.restart;
  for (std::size_t i = 0; i < period_; ++i) {
    table_[i] = static_cast<unsigned char>(value);
    value = Advance(value);
  }
  for (std::size_t i = period_; i < table_.size(); ++i) table_[i] = table_[i - period_];
}

std::uint32_t KeyStream::Advance(std::uint32_t value) const {
  // 64-bit sum: a step near the top of the 32-bit range must not wrap below the bound.
  const std::uint64_t sum = std::uint64_t{value} + key_.step;
  return sum > key_.upper_bound ? key_.restart : static_cast<std::uint32_t>(sum);
}

void KeyStream::Apply(char* data, std::size_t size) {
  std::size_t i = 0;
  for (; i < size && !on_cycle_; ++i) {
    value_ = Advance(value_);
    data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ (value_ & 0xFFu));
    if (period_ > 0 && value_ == key_.restart) {
      on_cycle_ = true;
      phase_ = 1 % period_;
    }
  }
  if (i < size) ApplyFromTable(data + i, size - i);
}

void KeyStream::ApplyFromTable(char* data, std::size_t size) {
  while (size > 0) {
    const std::size_t run = std::min(size, kRunBytes);
    const unsigned char* key = table_.data() + phase_;
    std::size_t i = 0;
    for (; i + 8 <= run; i += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, data + i, 8);
      std::memcpy(&b, key + i, 8);
      a ^= b;
      std::memcpy(data + i, &a, 8);
    }
    for (; i < run; ++i) data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ key[i]);
    phase_ = (phase_ + run) % period_;
    data += run;
    size -= run;
  }
}

}  // namespace installer
