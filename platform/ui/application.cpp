#include "platform/ui/application.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMap>
#include <QRawFont>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/ui/display_check.h"
#include "platform/ui/font_fit.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/style_pictures.h"

namespace platform::ui {

namespace detail {
namespace {

QtMessageHandler previous_handler = nullptr;
QString watched_program;

void EndFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previous_handler) previous_handler(type, context, message);
    return;
  }
  const QString reason =
      QStringLiteral(
          "платформа Qt не смогла открыть дисплей (DISPLAY=«%1», "
          "WAYLAND_DISPLAY=«%2»)")
          .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
  std::fputs(NoDisplayMessage(watched_program, reason).toLocal8Bit().constData(), stderr);
  std::_Exit(kNoDisplayStatus);
}

}  // namespace

DisplayStartWatch::DisplayStartWatch(char** argv) {
  watched_program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
  previous_handler = qInstallMessageHandler(EndFailedStart);
}

void DisplayStartWatch::StartDone() { qInstallMessageHandler(previous_handler); }

}  // namespace detail

namespace {

// The desktop's general font in points; 0 where it gives none.
double DesktopFontPoints() {
  const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (general.pointSizeF() > 0) return general.pointSizeF();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (general.pixelSize() > 0 && screen)
    return general.pixelSize() * 72 / screen->logicalDotsPerInch();
  return 0;
}

QSize WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize();
}

}  // namespace

Application::Application(int& argc, char** argv, const QString& title, MessageBoxes& boxes,
                         const QSize& largest_window)
    : DisplayStartWatch(argv), QApplication(argc, argv), deferred_boxes_(boxes) {
  StartDone();
  SetApplicationTitle(title);
  LoadQtTranslation();
  SetFormScale(FormScaleFor(DesktopFontPoints(), largest_window, WorkArea()));
  form_font_ = FormFont();
  setFont(form_font_);
  CacheStylePictures();
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationFontChange && font() != form_font_) setFont(form_font_);
  return QApplication::event(event);
}

namespace {

// Liberation Sans where it is installed, else DejaVu Sans (also with Cyrillic), else the
// desktop's sans: what Qt matches for the first by the style hint. Chosen once, and one family
// and not a list, because for a list of families Qt has fontconfig sort every installed font
// for each script it meets, at every start.
QString FormFamily() {
  static const QString family = [] {
    QString first_match;
    for (const QString& wanted : {kLayoutFamily, QStringLiteral("DejaVu Sans")}) {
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

namespace {

// The family at `pixels` for a layout that gives `pixels` of Liberation Sans: a size at which it
// is no wider (platform/ui/font_fit.h).
QFont FittedFont(int pixels) {
  QFont font(FormFamily());
  font.setStyleHint(QFont::SansSerif);
  // Set, so that windows hand them down over a desktop's font for labels or buttons.
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  font.setPixelSize(pixels);
  // The layout's own family fits as it is: its sample is kLaidOutSampleEms wide by definition,
  // and measuring it takes the outlines of 33 letters from the font file at every start.
  if (font.family() == kLayoutFamily) return font;
  // The letters' own advances at the laid-out size, without hinting and without shaping: the
  // same ratio as a shaped measure, for a font engine the window needs anyway.
  const QRawFont raw = QRawFont::fromFont(font);
  double advance = 0;
  for (const QPointF& glyph : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(kWidthSample),
                                                          QRawFont::UseDesignMetrics))
    advance += glyph.x();
  font.setPixelSize(FittingPixelSize(pixels, advance / pixels));
  return font;
}

}  // namespace

namespace {

QFont ScaledFormFont(int pixels) {
  const QFont designed = FittedFont(pixels);
  if (FormScale() == 1) return designed;
  // Drawn larger, the letters' advances, rounded to whole pixels, do not grow quite with the
  // size: the largest size whose text is no wider than the designed one's, scaled.
  const double widest = FormScale() * QFontMetricsF(designed).horizontalAdvance(kWidthSample);
  QFont font = FittedFont(Scaled(pixels));
  while (font.pixelSize() > designed.pixelSize() &&
         QFontMetricsF(font).horizontalAdvance(kWidthSample) > widest)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

}  // namespace

QFont FormFont(int pixels) {
  // Measured once per size and scale: the application and every window ask for it at start, and
  // each measure takes the glyphs' advances from the font file.
  static QMap<std::pair<int, double>, QFont> fonts;
  const std::pair<int, double> key(pixels, FormScale());
  auto font = fonts.constFind(key);
  if (font == fonts.constEnd()) font = fonts.insert(key, ScaledFormFont(pixels));
  return *font;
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
