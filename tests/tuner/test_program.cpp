#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "tests/support/controls.h"
#include "tests/support/file_access.h"
#include "tests/support/file_bytes.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/selection/modem_search_offer.h"

using test_support::Control;

namespace {

// The tray menu has no parent (see the main window), so it is reached through the icon.
QMenu* TrayMenu(tuner::MainWindow& window) {
  return Control<QSystemTrayIcon>(&window, "RxTrayIcon1")->contextMenu();
}

}  // namespace

namespace {

const QString kUnsupported = QStringLiteral("данная версия микропрограммы не поддерживается");

// A hive with one modem installed, which the dialog lists.
const QByteArray kOneModem =
    "REGEDIT4\n\n"
    "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\"
    "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000]\n\"Model\"=\"Zentrik KTRV2\"\n";

// Runs the program's message loop until something ends it, at most `limit_ms`; `action` runs
// once the loop is going. Returns the loop's exit code: 0 when the program ended itself, -1
// when the limit ended it.
int RunLoop(const std::function<void()>& action, int limit_ms = 5000) {
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
  limit.start(limit_ms);
  QTimer::singleShot(0, action);
  return QCoreApplication::exec();
}

// Answers every real message box as the user does, pressing OK once it is on screen, and keeps
// the texts of the boxes answered: a box that returns without being shown is not among them.
// With a `window`, keeps whether it was visible at each box.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(const QWidget* window = nullptr) {
    connect(&timer_, &QTimer::timeout, this, [this, window] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible()) continue;
        answered << box->text();
        if (window) window_visible << window->isVisible();
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start(10);
  }
  QStringList answered;
  QList<bool> window_visible;

 private:
  QTimer timer_;
};

bool OnScreen(const QWidget& window) {
  return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

// Answers the first real question box with Enter, as a user who just presses it, noting what
// the box offered and whether the program's main window and dialog were on screen under it.
class QuestionAnswerer : public QObject {
 public:
  explicit QuestionAnswerer(const std::unique_ptr<tuner::Program>& program) {
    connect(&timer_, &QTimer::timeout, this, [this, &program] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (seen || !box || !box->isVisible()) return;
      seen = true;
      text = box->text();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      buttons.sort();
      if (box->defaultButton()) default_button = box->defaultButton()->text();
      windows_on_screen =
          program && OnScreen(program->Main()) && OnScreen(program->SelectionDialog());
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start(10);
  }
  bool seen = false;
  QString text;
  QStringList buttons;
  QString default_button;
  bool windows_on_screen = false;

 private:
  QTimer timer_;
};

// Permission bits of a mode as Qt names them.
QFileDevice::Permissions ModeBits(int mode) {
  QFileDevice::Permissions bits;
  if (mode & 0400) bits |= QFileDevice::ReadOwner;
  if (mode & 0200) bits |= QFileDevice::WriteOwner;
  if (mode & 0040) bits |= QFileDevice::ReadGroup;
  if (mode & 0004) bits |= QFileDevice::ReadOther;
  return bits;
}

// Records each box with the top-level windows that exist when it comes.
class WindowsAtBoxes : public test_support::RecordingBoxes {
 public:
  void ShowMessage(const QString& text) override {
    RecordingBoxes::ShowMessage(text);
    windows << Windows();
  }
  void ShowError(const QString& text) override {
    RecordingBoxes::ShowError(text);
    windows << Windows();
  }
  QList<QStringList> windows;

 private:
  static QStringList Windows() {
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (!window->objectName().isEmpty()) names << window->objectName();
    names.sort();
    return names;
  }
};

}  // namespace

class TestProgram : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::RecordingDesktop> desktop_;
  std::unique_ptr<tuner::Program> program_;

  // Creates the four windows and shows the main one, as the program's entry does, and waits for
  // the start's own work that follows the first window: the COM lines have their tool tips then.
  // `boxes`, where given, take the boxes in place of the recording desktop's own.
  tuner::Program* Started(platform::ui::MessageBoxes* boxes = nullptr) {
    const platform::ui::Desktop& recorded = desktop_->Services();
    program_ = std::make_unique<tuner::Program>(
        platform::ui::Desktop{boxes ? *boxes : recorded.boxes, recorded.opener,
                              recorded.tray_available},
        test_support::NoMachinePorts());
    program_->Show();
    if (!QTest::qWaitForWindowExposed(&program_->Main())) return nullptr;
    const auto tool_tips_shown = [this] {
      const auto* ports = program_->SelectionDialog().findChild<QComboBox*>("ComboBox2");
      return ports && !ports->itemData(0, Qt::ToolTipRole).isNull();
    };
    if (!QTest::qWaitFor(tool_tips_shown)) return nullptr;
    return program_.get();
  }
  void Store(bool path, bool port, const QString& version = {}) {
    if (path)
      tuner::WriteSetting(tuner::kPath,
                          QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\Class\\"
                                         "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000"));
    if (port) tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
    if (!version.isEmpty()) tuner::WriteSetting(tuner::kVersion, version);
  }

 private slots:
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    desktop_ = std::make_unique<test_support::RecordingDesktop>();
  }
  void cleanup() {
    program_.reset();
    desktop_.reset();
    hive_.reset();
  }

  // A start says nothing on the terminal, a first one or one with a modem chosen, without a
  // tray: no warning of Qt's, such as the one of a tray signal that only its X11 plugin has. The
  // test platform's own notes of what it lacks (raising a window, size hints) are not the
  // program's.
  void StartWarnsOfNothing_data() {
    QTest::addColumn<bool>("chosen");
    QTest::newRow("first start") << false;
    QTest::newRow("a modem chosen") << true;
  }
  void StartWarnsOfNothing() {
    QFETCH(bool, chosen);
    Store(chosen, chosen);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support)")));
    QVERIFY(Started());
  }

  // Without a modem and a port the dialog comes up on top of a disabled main window.
  void StartWithoutChoice_data() {
    QTest::addColumn<bool>("path");
    QTest::addColumn<bool>("port");
    QTest::newRow("empty store") << false << false;
    QTest::newRow("only path") << true << false;
    QTest::newRow("only port") << false << true;
  }
  void StartWithoutChoice() {
    QFETCH(bool, path);
    QFETCH(bool, port);
    Store(path, port);
    tuner::Program* p = Started();
    QVERIFY(p);
    QCOMPARE(p->SelectionDialog().objectName(), QStringLiteral("Form2"));
    QVERIFY(p->SelectionDialog().isVisible());
    QVERIFY(p->SelectionDialog().isEnabled());
    QVERIFY(p->SelectionDialog().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(p->Main().isVisible());
    QVERIFY(!p->Main().isEnabled());
    QVERIFY(!p->Credits().isVisible());
    QVERIFY(!p->Editor().isVisible());
    // No modem is installed in this hive: the search is offered once the windows are on screen,
    // and declined here.
    QTRY_COMPARE(desktop_->boxes.Questions(), QStringList{tuner::kSearchQuestion});
    QVERIFY(desktop_->boxes.Messages().isEmpty() && desktop_->boxes.Errors().isEmpty());
    // Showing the window does not lift the disabling.
    QTest::qWait(50);
    QVERIFY(!p->Main().isEnabled());
  }

  void StartWithChoice_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("busy_group");
    QTest::newRow("not identified") << "" << QStringList() << false;
    QTest::newRow("11b") << "11b" << QStringList() << true;
    // One gating from the window's own set-up and one for each of path and port.
    QTest::newRow("2200: three messages") << "2200" << QStringList(3, kUnsupported) << false;
  }
  void StartWithChoice() {
    QFETCH(QString, version);
    QFETCH(QStringList, messages);
    QFETCH(bool, busy_group);
    Store(true, true, version);
    tuner::Program* p = Started();
    QVERIFY(p);
    QCOMPARE(desktop_->boxes.Messages(), messages);
    QVERIFY(desktop_->boxes.Errors().isEmpty());
    QVERIFY(!p->SelectionDialog().isVisible());
    QVERIFY(p->Main().isEnabled());
    QCOMPARE(Control<tuner::BusySignalGroup>(&p->Main(), "GroupBox1")->isEnabled(), busy_group);
    QCOMPARE(Control<tuner::SpeedGroup>(&p->Main(), "GroupBox4")->isEnabled(),
             version != QStringLiteral("2200"));
    QTest::qWait(50);
    QVERIFY(!p->Credits().isVisible());
    QVERIFY(!p->Editor().isVisible());
  }

  // "Модем" shows the dialog and leaves the main window usable; pressing it again changes
  // nothing. A modem is listed, so no search is offered.
  void ModemButtonShowsDialog() {
    hive_->Write(kOneModem);
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    Control<platform::ui::PageControl>(&p->Main(), "PageControl1")->setCurrentIndex(4);
    for (int press = 0; press < 2; ++press) {
      QTest::mouseClick(Control<QToolButton>(&p->Main(), "SpeedButton21"), Qt::LeftButton);
      QVERIFY(p->SelectionDialog().isVisible());
      QVERIFY(p->Main().isEnabled());
    }
    QTest::qWait(50);
    QVERIFY(desktop_->boxes.boxes.isEmpty());
  }

  // Every way out ends the message loop, also while the dialog holds the main window disabled.
  void Exit_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("way");
    for (bool chosen : {false, true}) {
      const char* store = chosen ? "chosen" : "no choice";
      QTest::addRow("%s, tray menu Выход", store) << chosen << "tray";
      QTest::addRow("%s, tray menu clicked", store) << chosen << "tray click";
      QTest::addRow("%s, close box", store) << chosen << "close";
    }
    QTest::addRow("chosen, button Выход") << true << "button";
  }
  void Exit() {
    QFETCH(bool, chosen);
    QFETCH(QString, way);
    Store(chosen, chosen);
    tuner::Program* p = Started();
    QVERIFY(p);
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    const int code = RunLoop([p, way] {
      if (way == QStringLiteral("tray")) {
        Control<QAction>(TrayMenu(p->Main()), "N2")->trigger();
      } else if (way == QStringLiteral("tray click")) {
        // As the user does it: the tray's menu pops up and "Выход" is clicked.
        QMenu* menu = TrayMenu(p->Main());
        menu->popup(QPoint(10, 10));
        QTimer::singleShot(50, menu, [menu, p] {
          QTest::mouseClick(menu, Qt::LeftButton, {},
                            menu->actionGeometry(Control<QAction>(menu, "N2")).center());
        });
      } else if (way == QStringLiteral("close")) {
        p->Main().close();
      } else {
        QTest::mouseClick(Control<QToolButton>(&p->Main(), "SpeedButton3"), Qt::LeftButton);
      }
    });
    QCOMPARE(code, 0);
    QCOMPARE(quitting.count(), 1);
    QVERIFY(!p->Main().isVisible());
    QVERIFY(desktop_->boxes.Messages().isEmpty() && desktop_->boxes.Errors().isEmpty());
  }

  // A box answered while the main window is hidden must not end the program: only its own
  // exits do. The loop then runs on until the test ends it.
  void AnsweredBoxWithHiddenWindowKeepsRunning_data() {
    QTest::addColumn<bool>("minimised");
    QTest::newRow("minimised to the tray") << true;
    QTest::newRow("hidden by an operation") << false;
  }
  void AnsweredBoxWithHiddenWindowKeepsRunning() {
    QFETCH(bool, minimised);
    desktop_->tray_available = true;
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    if (minimised)
      p->Main().showMinimized();
    else
      p->Main().hide();
    QTRY_VERIFY(!p->Main().isVisible());
    desktop_->boxes.on_screen = true;  // the real boxes, answered on screen
    BoxAnswerer answerer;
    test_support::RecordingBoxes& boxes = desktop_->boxes;
    const int code = RunLoop([&boxes] {
      platform::ui::RunGuarded(boxes,
                               [] { throw std::runtime_error("'' is not a valid integer value"); });
      QTimer::singleShot(100, [] { QCoreApplication::exit(42); });
    });
    QCOMPARE(answerer.answered, QStringList{QStringLiteral("'' is not a valid integer value")});
    QCOMPARE(code, 42);
    // Still reachable: the tray's "Развернуть" brings the window back.
    Control<QAction>(TrayMenu(p->Main()), "N1")->trigger();
    QTRY_VERIFY(p->Main().isVisible());
  }

  // An error while the dialog saves is shown and answered before the program ends: after the
  // restart message, then the program ends by itself.
  void SaveErrorAnsweredBeforeTheEnd() {
    hive_->Write(kOneModem);
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    p->SelectionDialog().Show();
    // Broken once the dialog is up: the save is the first to read it.
    const QByteArray broken = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n";
    hive_->Write(broken);
    desktop_->boxes.on_screen = true;
    BoxAnswerer answerer;
    const int code = RunLoop([p] {
      QTest::mouseClick(Control<QPushButton>(&p->SelectionDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(code, 0);
    QCOMPARE(answerer.answered.size(), 2);
    QCOMPARE(answerer.answered[0], tuner::kRestartMessage);
    QVERIFY2(answerer.answered[1].contains(hive_->Path()), qPrintable(answerer.answered[1]));
    QVERIFY(!p->Main().isVisible());
    QCOMPARE(hive_->Read(), broken);
  }

  // A new port saved in the dialog: the section the user asked for names its device before the
  // program ends, and nothing else of the file changes.
  void SavedPortReachesTheWvdialSection() {
    hive_->Write(kOneModem + "\n" + test_support::HiveMappingCom(1, QStringLiteral("/dev/pts/71")) +
                 test_support::HiveMappingCom(2, QStringLiteral("/dev/pts/72")));
    Store(true, true);
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    const QByteArray defaults = "[Dialer Defaults]\nPassword = secret\n\n";
    test_support::PutFile(wvdialrc,
                          defaults + "[Dialer Ovrelin]\nModem = /dev/pts/71\nBaud = 115200\n");
    tuner::Program* p = Started();
    QVERIFY(p);
    p->SelectionDialog().Show();
    Control<QComboBox>(&p->SelectionDialog(), "ComboBox2")->setCurrentIndex(1);  // COM2
    const int code = RunLoop([p] {
      QTest::mouseClick(Control<QPushButton>(&p->SelectionDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(code, 0);
    QCOMPARE(test_support::FileBytes(wvdialrc),
             defaults + "[Dialer Ovrelin]\nModem = /dev/pts/72\nBaud = 115200\n");
    QCOMPARE(desktop_->boxes.Errors(), QStringList());
  }

  // The first start as the user sees it: the main window (disabled) and the dialog on top of it
  // are on screen before the offer comes; the offer's buttons are Russian, "Нет" the default, and
  // Enter declines it: nothing is searched.
  void FirstStartOffersOverBothWindows() {
    desktop_->boxes.on_screen = true;
    QuestionAnswerer answerer(program_);
    tuner::Program* p = Started();
    QVERIFY(p);
    QTRY_VERIFY(answerer.seen);
    QCOMPARE(answerer.text, tuner::kSearchQuestion);
    QVERIFY(answerer.windows_on_screen);
    QCOMPARE(answerer.buttons, QStringList({"Да", "Нет"}));
    QCOMPARE(answerer.default_button, QStringLiteral("Нет"));
    QVERIFY(!p->SelectionDialog().findChild<QProgressDialog*>("SearchProgress"));
    QVERIFY(!p->Main().isEnabled());
    QVERIFY(p->SelectionDialog().isVisible());
  }

  // Declined at the start, the search is offered again when "Модем" shows the empty list.
  void ModemButtonOffersTheSearchAgain() {
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    QVERIFY(!p->SelectionDialog().isVisible());
    QVERIFY(desktop_->boxes.Questions().isEmpty());
    Control<platform::ui::PageControl>(&p->Main(), "PageControl1")->setCurrentIndex(4);
    for (int press = 1; press <= 2; ++press) {
      p->SelectionDialog().hide();
      QTest::mouseClick(Control<QToolButton>(&p->Main(), "SpeedButton21"), Qt::LeftButton);
      QTRY_COMPARE(desktop_->boxes.Questions(), QStringList(press, tuner::kSearchQuestion));
    }
  }

  // A store that cannot be read or parsed: one box before any window, then the windows as for a
  // store without `version` (the firmware groups disabled) and without a modem (the dialog on
  // top), no offer of a search, and the file as it was.
  void UnusableStore_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("problem");
    const QByteArray store =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"
        "\"path\"=\"x\"\n\"port\"=\"1\"\n\"version\"=\"11b\"\n";
    QTest::newRow("cannot be parsed") << QByteArray("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n")
                                      << 0644 << "line 3 is not valid";
    QTest::newRow("may not be read") << store << 0 << "Permission denied";
    QTest::newRow("write-only") << store << 0200 << "Permission denied";
  }
  void UnusableStore() {
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QString, problem);
    hive_->Write(content);
    QVERIFY(QFile::setPermissions(hive_->Path(), QFileDevice::Permissions(ModeBits(mode))));
    WindowsAtBoxes boxes;
    {
      const test_support::WithoutRootFileAccess as_a_user;
      tuner::Program* p = Started(&boxes);
      QVERIFY(p);
      QCOMPARE(boxes.Errors().size(), 1);
      QVERIFY2(boxes.Errors()[0].contains(hive_->Path() + ": " + problem),
               qPrintable(boxes.Errors()[0]));
      QVERIFY2(!boxes.windows[0].contains("Form1"), qPrintable(boxes.windows[0].join(' ')));
      for (const char* group : {"GroupBox1", "TabSheet2", "LMDGroupBox2"})
        QVERIFY2(!Control(&p->Main(), group)->isEnabled(), group);
      QVERIFY(p->SelectionDialog().isVisible());
      QVERIFY(!p->Main().isEnabled());
      QTest::qWait(100);
      QVERIFY(boxes.Questions().isEmpty());
      QCOMPARE(boxes.boxes.size(), 1);
    }
    QVERIFY(QFile::setPermissions(hive_->Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(hive_->Read(), content);
    QCOMPARE(QDir(hive_->Folder()).entryList(QDir::Files), QStringList{"hklm.reg"});
  }

  // A hive in a folder that may not be written: a modem found could not be installed, so no
  // search is offered; that is said once, and nothing else.
  void ReadOnlyFolderSaysSoInsteadOfOffering() {
    QVERIFY(QFile::setPermissions(hive_->Folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([this] {
      QFile::setPermissions(hive_->Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    });
    tuner::Program* p = Started();
    QVERIFY(p);
    QTRY_COMPARE(desktop_->boxes.Messages(),
                 QStringList{tuner::UnwritableStoreMessage(hive_->Path())});
    QTest::qWait(100);
    QCOMPARE(desktop_->boxes.boxes.size(), 1);
  }

  // Without a tray, a window that an operation hid comes back once its box is answered.
  void HiddenWindowComesBackWithoutTray() {
    desktop_->tray_available = false;
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    tuner::DeleteSetting(tuner::kPath);
    tuner::DeleteSetting(tuner::kPort);
    desktop_->boxes.on_screen = true;
    BoxAnswerer answerer(&p->Main());
    Control<QToolButton>(&p->Main(), "SpeedButton6")->click();
    QCOMPARE(answerer.answered, QStringList{QStringLiteral("'' is not a valid integer value")});
    QCOMPARE(answerer.window_visible, QList<bool>{false});
    QTRY_VERIFY(p->Main().isVisible());
  }

  // The dialog's creation step runs before the credits window and the editor exist: the
  // gating's boxes of the step come while only the main window and the dialog do.
  void DialogCreatedBeforeCreditsAndEditor() {
    WindowsAtBoxes boxes;
    Store(true, true, QStringLiteral("2200"));
    QVERIFY(Started(&boxes));
    QCOMPARE(boxes.Messages(), QStringList(3, kUnsupported));
    for (const QStringList& windows : boxes.windows) {
      QVERIFY2(!windows.contains(QStringLiteral("Form3")), qPrintable(windows.join(' ')));
      QVERIFY2(!windows.contains(QStringLiteral("Form4")), qPrintable(windows.join(' ')));
    }
    QVERIFY(boxes.windows.last().contains(QStringLiteral("Form2")));
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestProgram test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_program.moc"
