/*
 * Builds icons over an engine that holds file names and decodes a PNG only when a request picks
 * it. Both drawing and pixmap requests go through one path: choose a file by the longer side asked
 * for, decode it into the engine's own store, shrink it to fit, then let Qt derive the looks other
 * than normal. The style's pictures are gathered from Qt's resources in up to three sizes.
 */
#include "platform/ui/png_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <iterator>

namespace platform::ui {
namespace {

class PngIconEngine : public QIconEngine {
 public:
  explicit PngIconEngine(QMap<int, QString> files) : files_(std::move(files)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (files_.isEmpty()) return {};
    // The smallest that is not smaller than asked, else the largest; never larger than asked.
    const int wanted = std::max(size.width(), size.height());
    // With files of 16, 32 and 128, a request for 24x20 picks 32; one for 200 finds none and steps
    // back to 128. The step back needs the emptiness check above.
    auto file = files_.lowerBound(wanted);
    if (file == files_.end()) file = std::prev(file);
    // The lookup adds a null pixmap for a new size. A failed read leaves it null, so the next
    // request tries the file again.
    QPixmap& decoded = decoded_[file.key()];
    if (decoded.isNull()) {
      QImageReader reader(file.value(), "png");
      reader.setAutoDetectImageFormat(false);
      decoded = QPixmap::fromImage(reader.read());
    }
    // 32x32 asked for at 24x20 becomes 20x20; a picture that already fits is returned unenlarged.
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

  // The copy takes the file names alone and decodes for itself.
  QIconEngine* clone() const override { return new PngIconEngine(files_); }

 private:
  QMap<int, QString> files_;
  QMap<int, QPixmap> decoded_;
};

}  // namespace

QIcon PngIcon(QMap<int, QString> files_by_size) {
  return QIcon(new PngIconEngine(std::move(files_by_size)));
}

QIcon CommonStylePicture(const QString& stem, const QStyle& style,
                         QStyle::StandardPixmap fallback) {
  QMap<int, QString> files;
  for (const int size : {16, 32, 128}) {
    const QString file =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(stem).arg(size);
    if (QFile::exists(file)) files.insert(size, file);
  }
  return files.isEmpty() ? style.standardIcon(fallback) : PngIcon(std::move(files));
}

}  // namespace platform::ui
