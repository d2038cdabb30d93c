#include "platform/ui/style_pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace platform::ui {
namespace {

// Appends `value` as QPixmap::load writes numbers into its cache names: each byte from the lowest
// up, as two hexadecimal digits, the lower half first.
template <class T>
void AppendHex(QString& name, T value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < sizeof value; ++i) {
    const auto byte = static_cast<unsigned>((value >> (8 * i)) & 0xff);
    name += QLatin1Char(kDigits[byte & 0xf]);
    name += QLatin1Char(kDigits[byte >> 4]);
  }
}

// The name under which QPixmap::load keeps a file's picture in the pixmap cache: the file's
// path, time and size, and the kind of pixmap (an ordinary one).
QString PixmapCacheName(const QFileInfo& file) {
  QString name = QStringLiteral("qt_pixmap") + file.absoluteFilePath();
  AppendHex(name, static_cast<quint32>(file.lastModified().toSecsSinceEpoch()));
  AppendHex(name, static_cast<quint64>(file.size()));
  constexpr quint32 kOrdinaryPixmap = 0;
  AppendHex(name, kOrdinaryPixmap);
  return name;
}

}  // namespace

void CacheStylePictures() {
  const QFileInfo group_box_frame(
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
  if (!group_box_frame.exists()) return;
  QImageReader reader(group_box_frame.filePath(), "png");
  reader.setAutoDetectImageFormat(false);
  const QPixmap frame = QPixmap::fromImage(reader.read());
  if (!frame.isNull()) QPixmapCache::insert(PixmapCacheName(group_box_frame), frame);
}

}  // namespace platform::ui
