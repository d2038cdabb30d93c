// Descrambling throughput against a plain copy of the same image, in one run. Both read and
// write through the same file layer with the same chunk size, so the difference is the mixing.
// Target: descrambling at least half as fast as the copy.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/image_descrambler.h"

namespace {

// The largest image the installer takes.
constexpr qint64 kImageBytes = installer::kMaxImageBytes;
constexpr int kRounds = 5;
constexpr std::size_t kCopyChunkBytes = 256 * 1024;

void CopyFile(installer::FileSystem& files, const QString& source, const QString& target) {
  auto in = files.OpenRead(source);
  auto out = files.CreateReplacement(target);
  std::vector<char> buffer(kCopyChunkBytes);
  while (const std::size_t n = in->Read(buffer.data(), buffer.size())) out->Write(buffer.data(), n);
  in->Close();
  out->Commit();
}

template <class Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count();
}

}  // namespace

int main() {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("image.bin"));
  {
    QByteArray bytes(kImageBytes, Qt::Uninitialized);
    std::mt19937 random(35);
    for (char& c : bytes) c = static_cast<char>(random());
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != kImageBytes) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
      return 1;
    }
  }
  installer::FileSystem& files = installer::RealFileSystem();
  const QString copy = dir.filePath(QStringLiteral("copy.bin"));
  const QString image = dir.filePath(QStringLiteral("image.s37"));
  // Interleaved, so that both see the same page cache and disk state.
  double copy_s = 1e9, descramble_s = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    copy_s = std::min(copy_s, Seconds([&] { CopyFile(files, source, copy); }));
    descramble_s = std::min(
        descramble_s,
        Seconds([&] { installer::DescrambleImage(files, source, image, installer::kBuiltInKey); }));
  }
  const double mib = static_cast<double>(kImageBytes) / (1024 * 1024);
  const double ratio = copy_s / descramble_s;
  std::printf("image        %.0f MiB, best of %d runs each\n", mib, kRounds);
  std::printf("copy         %8.1f MiB/s\n", mib / copy_s);
  std::printf("descramble   %8.1f MiB/s\n", mib / descramble_s);
  std::printf("ratio        %8.2f (target >= 0.50): %s\n", ratio, ratio >= 0.5 ? "met" : "MISSED");
  return ratio >= 0.5 ? 0 : 1;
}
