#include "installer/firmware/image_descrambler.h"

#include <vector>

#include "installer/firmware/key_stream.h"

namespace installer {
namespace {
constexpr std::size_t kChunkBytes = 256 * 1024;
}

void DescrambleImage(FileSystem& files, const QString& source, const QString& target,
                     const ScrambleKey& key) {
  std::unique_ptr<InputFile> in = files.OpenRead(source);
  std::unique_ptr<OutputFile> out = files.CreateReplacement(target);
  KeyStream stream(key);
  std::vector<char> buffer(kChunkBytes);
  while (const std::size_t n = in->Read(buffer.data(), buffer.size())) {
    stream.Apply(buffer.data(), n);
    out->Write(buffer.data(), n);
  }
  in->Close();
  out->Commit();
}

}  // namespace installer
