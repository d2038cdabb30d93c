/*
 * Streams the source through the running key in chunks of 256 KiB: read, count, mix in place,
 * write. One KeyStream serves the whole image because its position carries over from chunk to
 * chunk; a new one per chunk would restart the key.
 */
#include "installer/firmware/image_descrambler.h"

#include <vector>

#include "platform/error.h"

#include "installer/firmware/key_stream.h"

namespace installer {
namespace {
constexpr std::size_t kChunkBytes = 256 * 1024;
}

void DescrambleImage(FileSystem& files, const QString& source, const QString& target,
                     const ScrambleKey& key) {
  std::unique_ptr<InputFile> in = files.OpenRead(source);
  const auto too_large = [&] {
    return platform::Error(
        QStringLiteral("Файл %1 больше %2 МиБ: это не образ микропрограммы, он не подготовлен.")
            .arg(source)
            .arg(kMaxImageBytes / (1024 * 1024)));
  };
  // Exactly 16 MiB (16777216 bytes) is accepted; one byte more is refused.
  if (in->Size() > kMaxImageBytes) throw too_large();
  std::unique_ptr<OutputFile> out = files.CreateReplacement(target);
  KeyStream stream(key);
  std::vector<char> buffer(kChunkBytes);
  qint64 total = 0;
  while (const std::size_t n = in->Read(buffer.data(), buffer.size())) {
    // A file that grows while it is read is bounded too; the new file goes with `out`.
    total += qint64(n);
    if (total > kMaxImageBytes) throw too_large();
    stream.Apply(buffer.data(), n);
    out->Write(buffer.data(), n);
  }
  // Closed before the commit, so that an error from closing the source still leaves the target as
  // it was.
  in->Close();
  out->Commit();
}

}  // namespace installer
