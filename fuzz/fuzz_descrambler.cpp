// The descrambler with any key on an image of any length, read in pieces of any size: the
// output has the input's length and equals mixing byte by byte as the key's rule says. The
// key's text from the environment is parsed from the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>

#include "fuzz/fuzz_check.h"
#include "installer/firmware/image_descrambler.h"
#include "installer/firmware/key_stream.h"
#include "platform/error.h"

namespace {

using installer::ScrambleKey;

// The rule, one byte at a time, with nothing tabled.
std::string MixedByteByByte(std::string bytes, const ScrambleKey& key) {
  std::uint32_t value = key.start;
  for (char& c : bytes) {
    const std::uint64_t sum = std::uint64_t{value} + key.step;
    value = sum > key.upper_bound ? key.restart : static_cast<std::uint32_t>(sum);
    c = static_cast<char>(static_cast<unsigned char>(c) ^ (value & 0xFFu));
  }
  return bytes;
}

// Files in memory; reads hand out pieces of the sizes the input chose.
class MemoryFiles : public installer::FileSystem {
 public:
  MemoryFiles(std::string image, std::vector<std::size_t> pieces)
      : image_(std::move(image)), pieces_(std::move(pieces)) {}

  std::unique_ptr<installer::InputFile> OpenRead(const QString&) override {
    return std::make_unique<Reader>(*this);
  }
  std::unique_ptr<installer::OutputFile> CreateReplacement(const QString&) override {
    written_.clear();
    return std::make_unique<Writer>(*this);
  }
  const std::string& Written() const { return written_; }

 private:
  class Reader : public installer::InputFile {
   public:
    explicit Reader(MemoryFiles& files) : files_(files) {}
    qint64 Size() const override { return qint64(files_.image_.size()); }
    std::size_t Read(char* buffer, std::size_t size) override {
      std::size_t piece = size;
      if (!files_.pieces_.empty())
        piece = std::min(size, files_.pieces_[next_++ % files_.pieces_.size()]);
      piece = std::min(piece, files_.image_.size() - offset_);
      std::memcpy(buffer, files_.image_.data() + offset_, piece);
      offset_ += piece;
      return piece;
    }
    void Close() override {}

   private:
    MemoryFiles& files_;
    std::size_t offset_ = 0;
    std::size_t next_ = 0;
  };
  class Writer : public installer::OutputFile {
   public:
    explicit Writer(MemoryFiles& files) : files_(files) {}
    void Write(const char* data, std::size_t size) override { files_.written_.append(data, size); }
    void Commit() override {}

   private:
    MemoryFiles& files_;
  };

  std::string image_;
  std::vector<std::size_t> pieces_;
  std::string written_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const ScrambleKey key{
      input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>(),
      input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>()};
  std::vector<std::size_t> pieces;
  const int piece_count = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < piece_count; ++i)
    pieces.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 70000));
  const std::string key_text = input.ConsumeRandomLengthString(64);
  // Lengths beyond the input's own reach the tabled cycle's long runs.
  const std::size_t repeat = input.ConsumeIntegralInRange<std::size_t>(1, 40);
  const std::string chunk = input.ConsumeRemainingBytesAsString();
  std::string image;
  for (std::size_t i = 0; i < repeat; ++i) image += chunk;

  MemoryFiles files(image, pieces);
  installer::DescrambleImage(files, QStringLiteral("in.bin"), QStringLiteral("out.s37"), key);
  FUZZ_CHECK(files.Written().size() == image.size());
  FUZZ_CHECK(files.Written() == MixedByteByByte(image, key));

  // Mixing twice gives the image back: the same stream scrambles and descrambles.
  installer::KeyStream stream(key);
  std::string twice = files.Written();
  stream.Apply(twice.data(), twice.size());
  FUZZ_CHECK(twice == image);

  try {
    installer::ParseScrambleKey(
        QString::fromUtf8(key_text.data(), static_cast<qsizetype>(key_text.size())));
  } catch (const platform::Error&) {
  }
  return 0;
}
