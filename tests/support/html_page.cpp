/*
 * Pulls the title and the picture sources out of an HTML file with regular expressions run over
 * its whole text.
 */
#include "tests/support/html_page.h"

#include <QRegularExpression>

#include "tests/support/file_bytes.h"

namespace test_support {

QString HtmlTitle(const QString& path) {
  static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
  // A failed match captures an empty string, so a page without a title needs no branch here.
  return title.match(QString::fromUtf8(FileBytes(path))).captured(1).trimmed();
}

QStringList HtmlImages(const QString& path) {
  static const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
  QStringList sources;
  for (const auto& match : image.globalMatch(QString::fromUtf8(FileBytes(path))))
    sources << match.captured(1);
  return sources;
}

}  // namespace test_support
