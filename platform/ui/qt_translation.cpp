/*
 * Loads Qt's base translation and hands it to the application object, giving up when there is none
 * yet.
 */
#include "platform/ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform::ui {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool LoadQtTranslation(const QString& folder) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return false;
  auto translator = std::make_unique<QTranslator>(application);
  // Leaving here destroys the translator, which also takes it off the application's children.
  if (!translator->load(QStringLiteral("qtbase_ru"), folder)) return false;
  QCoreApplication::installTranslator(translator.release());
  return true;
}

}  // namespace platform::ui
