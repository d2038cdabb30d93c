#include "tuner/app/program_icon.h"

#include <QMap>
#include <limits>

#include "platform/ui/png_icon.h"

namespace tuner {
namespace {

constexpr int kLargestWindowIcon = 48;
// The sizes built into the resources (tuner/CMakeLists.txt), each as
// ":/icons/org.example.vyro.dial-<size>.png".
constexpr int kBuiltInSizes[] = {VYRO_ICON_SIZES};

// The icon of the built-in sizes up to `largest` pixels, so that no size is scaled up.
QIcon IconUpTo(int largest) {
  QMap<int, QString> files;
  for (const int size : kBuiltInSizes)
    if (size <= largest)
      files.insert(size, QStringLiteral(":/icons/org.example.vyro.dial-%1.png").arg(size));
  return platform::ui::PngIcon(std::move(files));
}

}  // namespace

QIcon ProgramIcon() { return IconUpTo(std::numeric_limits<int>::max()); }

QIcon WindowIcon() { return IconUpTo(kLargestWindowIcon); }

}  // namespace tuner
