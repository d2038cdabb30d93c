#include "platform/ui/application.h"

#include <QFontMetricsF>
#include <exception>

#include "platform/ui/font_fit.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_translation.h"

namespace platform::ui {

Application::Application(int& argc, char** argv, const QString& title, MessageBoxes& boxes)
    : QApplication(argc, argv), deferred_boxes_(boxes) {
  SetApplicationTitle(title);
  LoadQtTranslation();
  setFont(FormFont());
}

QFont FormFont(int pixels) {
  QFont font(QStringLiteral("Liberation Sans"));
  // DejaVu Sans (also with Cyrillic) where Liberation Sans is missing, else the desktop's sans.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  // Set, so that windows hand them down over a desktop's font for labels or buttons.
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  // Measured large, where hinting no longer rounds the advances.
  constexpr int kMeasuringPixels = 100;
  font.setPixelSize(kMeasuringPixels);
  const double sample_ems = QFontMetricsF(font).horizontalAdvance(kWidthSample) / kMeasuringPixels;
  font.setPixelSize(FittingPixelSize(pixels, sample_ems));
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
