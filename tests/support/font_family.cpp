/*
 * Writes a fontconfig configuration that names one font folder and points the process at it
 * through FONTCONFIG_FILE. The object has to exist before fontconfig first loads its
 * configuration.
 */
#include "tests/support/font_family.h"

#include <QFile>

namespace test_support {

OnlyFontsIn::OnlyFontsIn(const QString& folder) {
  const QString config = dir_.filePath(QStringLiteral("fonts.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config));
  // The system's rules (hinting, aliases) still apply; only the fonts come from one folder.
  file.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n"
                            "  <dir>%1</dir>\n"
                            "  <cachedir>%2</cachedir>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            "</fontconfig>\n")
                 .arg(folder, dir_.filePath(QStringLiteral("cache")))
                 .toUtf8());
  // Closing flushes the text to disk before the environment names the file.
  file.close();
  qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
}

// Null when the variable is unset or empty, which leaves the font configuration as it was.
std::unique_ptr<OnlyFontsIn> FontsOfTestedFamily() {
  const QString folder = qEnvironmentVariable("VYRO_TEST_FONT_FOLDER");
  return folder.isEmpty() ? nullptr : std::make_unique<OnlyFontsIn>(folder);
}

QString TestedFamily() { return qEnvironmentVariable("VYRO_TEST_FONT_FAMILY"); }

}  // namespace test_support
