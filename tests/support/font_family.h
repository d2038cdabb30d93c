// Tests of the windows with the form font resolved to one family, as on a machine where only that
// family is installed: fontconfig is pointed at one folder of fonts before Qt asks it anything.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test_support {

// Fontconfig sees only the fonts in `folder` (and keeps its cache beside the configuration) for
// as long as this lives. Create it before the application object.
class OnlyFontsIn {
 public:
  explicit OnlyFontsIn(const QString& folder);

 private:
  QTemporaryDir dir_;
};

// The family the test is run with: VYRO_TEST_FONT_FOLDER names its folder and
// VYRO_TEST_FONT_FAMILY the family that the form font must then resolve to (ctest runs the
// caption tests once per family). Null, and the machine's fonts, when they are not set.
std::unique_ptr<OnlyFontsIn> FontsOfTestedFamily();
QString TestedFamily();

}  // namespace test_support
