#include "platform/ui/application.h"

#include <QFontInfo>
#include <QRawFont>
#include <exception>

#include "platform/ui/font_fit.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/style_pictures.h"

namespace platform::ui {

Application::Application(int& argc, char** argv, const QString& title, MessageBoxes& boxes)
    : QApplication(argc, argv), deferred_boxes_(boxes) {
  SetApplicationTitle(title);
  LoadQtTranslation();
  setFont(FormFont());
  CacheStylePictures();
}

namespace {

// Liberation Sans where it is installed, else DejaVu Sans (also with Cyrillic), else the
// desktop's sans: what Qt matches for the first by the style hint. Chosen once, and one family
// and not a list, because for a list of families Qt has fontconfig sort every installed font
// for each script it meets, at every start.
QString FormFamily() {
  static const QString family = [] {
    QString first_match;
    for (const QString& wanted :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
      QFont font(wanted);
      font.setStyleHint(QFont::SansSerif);
      font.setPixelSize(11);  // the layout's size: the engine matched here is the windows' own
      const QString found = QFontInfo(font).family();
      if (found == wanted) return wanted;
      if (first_match.isEmpty()) first_match = found;
    }
    return first_match;
  }();
  return family;
}

}  // namespace

QFont FormFont(int pixels) {
  QFont font(FormFamily());
  font.setStyleHint(QFont::SansSerif);
  // Set, so that windows hand them down over a desktop's font for labels or buttons.
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  // The letters' own advances at the laid-out size, without hinting and without shaping: the
  // same ratio as a shaped measure, for a font engine the window needs anyway.
  font.setPixelSize(pixels);
  const QRawFont raw = QRawFont::fromFont(font);
  double advance = 0;
  for (const QPointF& glyph : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(kWidthSample),
                                                          QRawFont::UseDesignMetrics))
    advance += glyph.x();
  font.setPixelSize(FittingPixelSize(pixels, advance / pixels));
  return font;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportEscaped(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportEscaped(QStringLiteral("Unknown error"));
  }
  return false;
}

void Application::ReportEscaped(const QString& message) {
  qWarning("An event handler let an error escape: %s", qUtf8Printable(message));
  deferred_boxes_.ShowErrorLater(message);
}

namespace {
QString& Title() {
  static QString title;
  return title;
}
}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }
QString ApplicationTitle() { return Title(); }

}  // namespace platform::ui
