// Saves a picture of every window of both programs, for checking captions and layout by eye:
// each tab of the tuner's main window, the modem selection dialog, the cadence editor and the
// credits window, and the installer's three windows. Run it under a real display server
// (xvfb-run): screenshots <folder> [--dark]. With --dark the windows get the dark colour scheme
// the tests use; FONTCONFIG_FILE pointed at a configuration with one font folder shows them in
// that family alone.
#include <QApplication>
#include <QDir>
#include <QTest>

#include "installer/installer_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/dark_palette.h"
#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"
#include "tuner/registers/busy_editor.h"
#include "tuner/selection/modem_selection_dialog.h"

namespace {

QString folder;

void Save(QWidget* window, const QString& name) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) qWarning("%s was never shown", qPrintable(name));
  QApplication::processEvents();
  window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The windows of one program, found by the object names they were built with.
QWidget* TopLevel(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name) return window;
  qFatal("no window named %s", qPrintable(name));
}

void ShootTuner() {
  tuner::MainWindow main_window;
  Save(&main_window, QStringLiteral("tuner_TabSheet1"));
  auto* pages = main_window.findChild<platform::ui::PageControl*>(QStringLiteral("PageControl1"));
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    Save(&main_window, QStringLiteral("tuner_") + pages->widget(i)->objectName());
  }
  tuner::ModemSelectionDialog dialog(
      &main_window, [] {}, [] {});
  Save(&dialog, QStringLiteral("tuner_Form2_selection_dialog"));
  dialog.hide();
  tuner::CreditsWindow credits;
  Save(&credits, QStringLiteral("tuner_Form3_credits"));
  credits.hide();
  tuner::BusySignalGroup& busy = main_window.BusySignal();
  tuner::CadenceEditor editor(busy.MinToneEdit(), busy.MaxToneEdit(), busy.MinPauseEdit(),
                              busy.MaxPauseEdit());
  Save(&editor, QStringLiteral("tuner_Form4_cadence_editor"));
}

void ShootInstaller() {
  installer::InstallerWindows windows;
  Save(TopLevel(QStringLiteral("Form1")), QStringLiteral("installer_Form1_wizard"));
  Save(TopLevel(QStringLiteral("Form2")), QStringLiteral("installer_Form2_licence"));
  Save(TopLevel(QStringLiteral("Form3")), QStringLiteral("installer_Form3_firmware_choice"));
}

}  // namespace

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.removeAll(QStringLiteral("--dark")) > 0)
    QApplication::setPalette(test_support::DarkPalette());
  folder = arguments.value(0, QStringLiteral("."));
  QDir().mkpath(folder);
  ShootTuner();
  ShootInstaller();
  return 0;
}
