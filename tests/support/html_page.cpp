#include "tests/support/html_page.h"

#include <QFile>
#include <QRegularExpression>

namespace test_support {
namespace {

QString Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString HtmlTitle(const QString& path) {
  static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
  return title.match(Read(path)).captured(1).trimmed();
}

QStringList HtmlImages(const QString& path) {
  static const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
  QStringList sources;
  for (const auto& match : image.globalMatch(Read(path))) sources << match.captured(1);
  return sources;
}

}  // namespace test_support
