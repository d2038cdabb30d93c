#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/shell/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/tray.h"
#include "tests/support/controls.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/settings_store.h"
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
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible()) continue;
        answered << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start(10);
  }
  QStringList answered;

 private:
  QTimer timer_;
};

// Records each box with the top-level windows that exist when it comes.
class WindowsAtBoxes : public platform::ui::RecordingBoxes {
 public:
  void ShowMessage(const QString& text) override {
    RecordingBoxes::ShowMessage(text);
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (!window->objectName().isEmpty()) names << window->objectName();
    names.sort();
    windows << names;
  }
  QList<QStringList> windows;
};

}  // namespace

class TestProgram : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  platform::ui::RecordingBoxes boxes_;
  std::unique_ptr<platform::ui::ScopedBoxes> scoped_boxes_;
  platform::shell::RecordingOpener opener_;
  std::unique_ptr<platform::shell::ScopedOpener> scoped_opener_;
  std::unique_ptr<tuner::Program> program_;

  // Creates the four windows and shows the main one, as the program's entry does.
  tuner::Program* Started() {
    program_ = std::make_unique<tuner::Program>();
    program_->Show();
    if (!QTest::qWaitForWindowExposed(&program_->Main())) return nullptr;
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
    boxes_.boxes.clear();
    opener_.opened.clear();
    scoped_boxes_ = std::make_unique<platform::ui::ScopedBoxes>(boxes_);
    scoped_opener_ = std::make_unique<platform::shell::ScopedOpener>(opener_);
  }
  void cleanup() {
    program_.reset();
    scoped_opener_.reset();
    scoped_boxes_.reset();
    hive_.reset();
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
    // No modem is installed in this hive: the search is offered, and declined here.
    QCOMPARE(boxes_.Questions(), QStringList{tuner::kSearchQuestion});
    QVERIFY(boxes_.Messages().isEmpty() && boxes_.Errors().isEmpty());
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
    QCOMPARE(boxes_.Messages(), messages);
    QVERIFY(boxes_.Errors().isEmpty());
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
  // nothing.
  void ModemButtonShowsDialog() {
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    Control<platform::ui::PageControl>(&p->Main(), "PageControl1")->setCurrentIndex(4);
    for (int press = 0; press < 2; ++press) {
      QTest::mouseClick(Control<QToolButton>(&p->Main(), "SpeedButton21"), Qt::LeftButton);
      QVERIFY(p->SelectionDialog().isVisible());
      QVERIFY(p->Main().isEnabled());
    }
    QVERIFY(boxes_.boxes.isEmpty());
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
    QVERIFY(boxes_.Messages().isEmpty() && boxes_.Errors().isEmpty());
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
    const platform::ui::ScopedTrayAvailability tray(true);
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    if (minimised)
      p->Main().showMinimized();
    else
      p->Main().hide();
    QTRY_VERIFY(!p->Main().isVisible());
    scoped_boxes_.reset();  // the real boxes, answered on screen
    BoxAnswerer answerer;
    const int code = RunLoop([] {
      platform::ui::RunGuarded([] { throw std::runtime_error("'' is not a valid integer value"); });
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
    hive_->Write(
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\"
        "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000]\n\"Model\"=\"Zentrik KTRV2\"\n");
    Store(true, true);
    tuner::Program* p = Started();
    QVERIFY(p);
    const QByteArray broken = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n";
    hive_->Write(broken);
    scoped_boxes_.reset();
    BoxAnswerer answerer;
    const int code = RunLoop([p] {
      p->SelectionDialog().Show();
      QTest::mouseClick(Control<QPushButton>(&p->SelectionDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(code, 0);
    QCOMPARE(answerer.answered.size(), 2);
    QCOMPARE(answerer.answered[0], tuner::kRestartMessage);
    QVERIFY2(answerer.answered[1].contains(hive_->Path()), qPrintable(answerer.answered[1]));
    QVERIFY(!p->Main().isVisible());
    QCOMPARE(hive_->Read(), broken);
  }

  // The dialog's creation step runs before the credits window and the editor exist: the
  // gating's boxes of the step come while only the main window and the dialog do.
  void DialogCreatedBeforeCreditsAndEditor() {
    WindowsAtBoxes boxes;
    const platform::ui::ScopedBoxes scoped(boxes);
    Store(true, true, QStringLiteral("2200"));
    QVERIFY(Started());
    QCOMPARE(boxes.Messages(), QStringList(3, kUnsupported));
    for (const QStringList& windows : boxes.windows) {
      QVERIFY2(!windows.contains(QStringLiteral("Form3")), qPrintable(windows.join(' ')));
      QVERIFY2(!windows.contains(QStringLiteral("Form4")), qPrintable(windows.join(' ')));
    }
    QVERIFY(boxes.windows.last().contains(QStringLiteral("Form2")));
  }
};

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"));
  TestProgram test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_program.moc"
