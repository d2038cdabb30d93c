// Saves a picture of every window of both programs, for checking captions and layout by eye:
// each tab of the tuner's main window, the modem selection dialog, the cadence editor, the
// credits window and the summary box of a settings restore, and the installer's three windows;
// then the tuner's first start as the screen shows it (the windows lie over one another there),
// with the offer of a search, the search's progress and its summary. Run it under a real display
// server (xvfb-run): screenshots <folder> [--dark]. With --dark the windows get the dark colour
// scheme the tests use; FONTCONFIG_FILE pointed at a configuration with one font folder shows
// them in that family alone.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include "installer/installer_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/page_control.h"
#include "tools/dark_palette/dark_palette.h"
#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"
#include "tuner/app/program.h"
#include "tuner/registers/busy_editor.h"
#include "tuner/registers/modem_settings_group.h"
#include "tuner/selection/modem_selection_dialog.h"

namespace {

QString folder;

// The desktop the windows are shown on, as the programs have it.
const platform::ui::SystemDesktop system_desktop;
const platform::ui::Desktop& Desktop() { return system_desktop.Services(); }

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

// The box that `open` shows modally, saved once it is up and then closed.
void SaveModalBox(const QString& name, const std::function<void()>& open) {
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    watch.stop();
    Save(box, name);
    box->accept();
  });
  watch.start(50);
  open();
}

// A restore onto a firmware other than the saved one, as its summary box tells it.
tuner::TransferReport SampleRestore() {
  using tuner::GroupResult;
  using tuner::SettingGroup;
  tuner::TransferReport report;
  report.identified = true;
  report.modem = {QStringLiteral("KTRV2"), QStringLiteral("or1")};
  report.groups = {{SettingGroup::kBusySignal, GroupResult::kRestored, {}},
                   {SettingGroup::kTransmitLevel, GroupResult::kRestored, {}},
                   {SettingGroup::kLineAdaptation, GroupResult::kRestored, {}},
                   {SettingGroup::kOptionRegisters, GroupResult::kSkipped,
                    QStringLiteral("другой регистр: в файле S218, в модеме S17")},
                   {SettingGroup::kSpeed, GroupResult::kFailed,
                    QStringLiteral("модем ответил ERROR на ATS210=4")},
                   {SettingGroup::kToneDialing, GroupResult::kRestored, {}}};
  report.init_string = tuner::InitStringResult::kRestored;
  return report;
}

void ShootTuner() {
  tuner::MainWindow main_window(Desktop());
  Save(&main_window, QStringLiteral("tuner_TabSheet1"));
  auto* pages = main_window.findChild<platform::ui::PageControl*>(QStringLiteral("PageControl1"));
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    Save(&main_window, QStringLiteral("tuner_") + pages->widget(i)->objectName());
  }
  tuner::ModemSelectionDialog dialog(
      &main_window, Desktop().boxes, [] {}, [] {});
  Save(&dialog, QStringLiteral("tuner_Form2_selection_dialog"));
  dialog.hide();
  tuner::CreditsWindow credits;
  Save(&credits, QStringLiteral("tuner_Form3_credits"));
  credits.hide();
  tuner::BusySignalGroup& busy = main_window.BusySignal();
  tuner::CadenceEditor editor(busy.MinToneEdit(), busy.MaxToneEdit(), busy.MinPauseEdit(),
                              busy.MaxPauseEdit(), Desktop().boxes);
  Save(&editor, QStringLiteral("tuner_Form4_cadence_editor"));
  editor.hide();
  SaveModalBox(QStringLiteral("tuner_settings_restore_summary"), [] {
    Desktop().boxes.ShowMessage(tuner::ModemSettingsGroup::SummaryText(
        QStringLiteral("Восстановление настроек модема из файла "
                       "/home/user/Документы/Zentrik_KTRV2_2026-12-16.txt"),
        SampleRestore(), {}));
  });
}

void SaveScreen(const QString& name) {
  QApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Answers the program's real message boxes as they come, each after a picture of the screen
// where it names one, and
// takes a picture of the search's progress window once it names the port being asked.
class ScreenScript : public QObject {
 public:
  struct Box {
    QString picture;
    QMessageBox::StandardButton answer;
  };
  explicit ScreenScript(std::deque<Box> boxes) : boxes_(std::move(boxes)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start(100);
  }
  bool Done() const { return boxes_.empty(); }

 private:
  void Look() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<QProgressDialog*>(window);
      if (progress && progress->isVisible() && !progress_shot_ &&
          progress->labelText().contains(QStringLiteral("COM"))) {
        progress_shot_ = true;
        SaveScreen(QStringLiteral("tuner_first_start_3_search_progress"));
      }
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (boxes_.empty() || !box || !box->isVisible()) return;
    const Box next = boxes_.front();
    boxes_.pop_front();
    if (!next.picture.isEmpty()) SaveScreen(next.picture);
    box->button(next.answer)->click();
  }

  std::deque<Box> boxes_;
  bool progress_shot_ = false;
  QTimer timer_;
};

// The first start on a hive of its own that maps COM1 to a pseudo-terminal of this program's,
// which never answers: the search over it runs for its whole deadline and finds nothing.
void ShootTunerFirstStart() {
  QTemporaryDir hive_folder;
  const QString hive = hive_folder.filePath(QStringLiteral("hklm.reg"));
  qputenv("VYRO_HKLM", QFile::encodeName(hive));
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) qFatal("no pseudo-terminal");
  const QString silent_port = QString::fromLocal8Bit(ptsname(master));
  QFile file(hive);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(hive));
  file.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n\"" +
             QFile::encodeName(silent_port) + "\"=\"COM1\"\n");
  file.close();

  tuner::Program program(Desktop());
  program.Show();
  {
    ScreenScript script({{QStringLiteral("tuner_first_start_1_offer"), QMessageBox::No}});
    if (!QTest::qWaitFor([&] { return script.Done(); }, 10000)) qWarning("no offer came");
  }
  SaveScreen(QStringLiteral("tuner_first_start_2_declined"));

  // The search as the offer runs it, asking the silent port only.
  tuner::ModemSearchOffer offer(
      &program.SelectionDialog(), Desktop().boxes, [](const tuner::InstalledModem&) {},
      [silent_port] {
        return tuner::SearchPlan{{{1, silent_port}}, {}};
      });
  ScreenScript script({{QString(), QMessageBox::Yes},
                       {QStringLiteral("tuner_first_start_4_search_summary"), QMessageBox::Ok}});
  QTimer::singleShot(0, [&offer] { offer.Offer(tuner::OfferPlace::kFirstStart); });
  if (!QTest::qWaitFor([&] { return script.Done(); }, 20000)) qWarning("the search did not end");
  ::close(master);
}

void ShootInstaller() {
  installer::InstallerWindows windows(Desktop(), QDir::currentPath());
  Save(TopLevel(QStringLiteral("Form1")), QStringLiteral("installer_Form1_wizard"));
  Save(TopLevel(QStringLiteral("Form2")), QStringLiteral("installer_Form2_licence"));
  Save(TopLevel(QStringLiteral("Form3")), QStringLiteral("installer_Form3_firmware_choice"));
}

}  // namespace

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), Desktop().boxes);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.removeAll(QStringLiteral("--dark")) > 0)
    QApplication::setPalette(dark_palette::DarkPalette());
  folder = arguments.value(0, QStringLiteral("."));
  QDir().mkpath(folder);
  ShootTuner();
  ShootInstaller();
  ShootTunerFirstStart();
  return 0;
}
