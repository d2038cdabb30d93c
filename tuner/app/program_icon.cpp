#include "tuner/app/program_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace tuner {
namespace {

// The icon's PNGs by their size, each decoded when it is first drawn: a start draws one or two,
// and decoding all eight took as long as building the rest of the main window. Read as the PNGs
// they are: a reader left to find the format asks every image plugin installed first, and loads
// each.
class ResourceIconEngine : public QIconEngine {
 public:
  explicit ResourceIconEngine(QMap<int, QString> files) : files_(std::move(files)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // The smallest that is not smaller than asked, else the largest; never larger than asked.
    const int wanted = std::max(size.width(), size.height());
    auto file = files_.lowerBound(wanted);
    if (file == files_.end()) file = std::prev(file);
    QPixmap& decoded = decoded_[file.key()];
    if (decoded.isNull()) {
      QImageReader reader(file.value(), "png");
      reader.setAutoDetectImageFormat(false);
      decoded = QPixmap::fromImage(reader.read());
    }
    QPixmap fitted = decoded.width() > size.width() || decoded.height() > size.height()
                         ? decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : decoded;
    if (mode == QIcon::Normal) return fitted;
    // The disabled and selected looks as the style makes them from the normal one.
    return QIcon(fitted).pixmap(fitted.size(), mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int extent : files_.keys()) sizes.append(QSize(extent, extent));
    return sizes;
  }

  QIconEngine* clone() const override { return new ResourceIconEngine(files_); }

 private:
  QMap<int, QString> files_;
  QMap<int, QPixmap> decoded_;
};

}  // namespace

QIcon ProgramIcon() {
  // Every size the desktop has, so that the tray and the title bar never scale a bitmap up.
  static const QRegularExpression size_in_name(QStringLiteral("-(\\d+)\\.png$"));
  const QDir sizes(QStringLiteral(":/icons"));
  QMap<int, QString> files;
  for (const QString& name : sizes.entryList(QDir::Files))
    if (const QRegularExpressionMatch match = size_in_name.match(name); match.hasMatch())
      files.insert(match.captured(1).toInt(), sizes.filePath(name));
  return QIcon(new ResourceIconEngine(files));
}

}  // namespace tuner
