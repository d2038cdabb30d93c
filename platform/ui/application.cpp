#include "platform/ui/application.h"

#include "platform/ui/guard.h"
#include "platform/ui/qt_translation.h"

namespace platform::ui {

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv) {
  SetApplicationTitle(title);
  LoadQtTranslation();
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

bool Application::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  RunGuarded([&] { result = QApplication::notify(receiver, event); });
  return result;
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
