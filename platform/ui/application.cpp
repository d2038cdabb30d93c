#include "platform/ui/application.h"

#include <exception>

#include "platform/ui/message_boxes.h"

namespace platform::ui {

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv) {
  SetApplicationTitle(title);
  setFont(FormFont());
}

QFont FormFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  // DejaVu Sans (also with Cyrillic) where Liberation Sans is missing, never a random fallback.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

Application::~Application() = default;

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
  if (!deferred_boxes_) deferred_boxes_ = std::make_unique<DeferredBoxes>(Boxes());
  deferred_boxes_->ShowErrorLater(message);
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
