// The system's opener against stand-ins for wine and xdg-open on the PATH, which record how they
// were started: a Windows program goes to wine, with its absolute path as the one argument and
// the working directory given; everything else to xdg-open; nothing is started for a Windows
// program without wine, nor for an .exe that is no program.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/shell/shell.h"
#include "tests/support/stand_in_programs.h"
#include "tests/support/windows_program.h"

using platform::shell::Opened;

class TestShellOpener : public QObject {
  Q_OBJECT

 private slots:
  void StartsTheRightProgram_data() {
    QTest::addColumn<QString>("target");    // a file in the folder, or a web address
    QTest::addColumn<QByteArray>("bytes");  // the file's; "<none>": no file
    QTest::addColumn<bool>("relative");     // named relative to the current folder
    QTest::addColumn<bool>("wine");         // wine on the PATH
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<QString>("started");  // the program started; empty: none
    const QByteArray program = test_support::WindowsProgramBytes();
    QTest::newRow("a Windows program")
        << "FlashCom32.exe" << program << false << true << Opened::kUnderWine << "wine";
    QTest::newRow("a Windows program named otherwise")
        << "setup.bin" << program << false << true << Opened::kUnderWine << "wine";
    QTest::newRow("a Windows program with blanks and a leading '-'")
        << "-flash utility.exe" << program << false << true << Opened::kUnderWine << "wine";
    QTest::newRow("a Windows program named relative")
        << "-x.exe" << program << true << true << Opened::kUnderWine << "wine";
    QTest::newRow("a Windows program, no wine")
        << "FlashCom32.exe" << program << false << false << Opened::kNeedsWine << "";
    QTest::newRow("an .exe that is no program")
        << "FlashCom32.EXE" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false << true
        << Opened::kNotAProgram << "";
    QTest::newRow("a document") << "readme_qeb35.pdf" << QByteArray("%PDF-1.4\n") << false << true
                                << Opened::kToDesktop << "xdg-open";
    QTest::newRow("a missing program, to the desktop as always")
        << "FlashCom32.exe" << QByteArray("<none>") << false << true << Opened::kToDesktop
        << "xdg-open";
    QTest::newRow("a web address") << "http://beta.vyro.example.org/" << QByteArray("<none>")
                                   << false << true << Opened::kToDesktop << "xdg-open";
  }
  void StartsTheRightProgram() {
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, relative);
    QFETCH(bool, wine);
    QFETCH(Opened, opened);
    QFETCH(QString, started);
    QTemporaryDir folder;
    QTemporaryDir working;
    const QString path = folder.filePath(target);
    if (bytes != "<none>") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    if (!target.contains(QLatin1Char(':'))) target = relative ? target : path;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    test_support::StandInPrograms programs(wine ? QStringList{"wine", "xdg-open"}
                                                : QStringList{"xdg-open"});

    platform::shell::SystemOpener opener;
    const Opened result = opener.Open(target, working.path());
    QDir::setCurrent(previous);
    QCOMPARE(result, opened);

    if (started.isEmpty()) {
      QTest::qWait(300);  // time enough for a start that should not have happened
      QVERIFY(programs.Calls(QStringLiteral("wine")).isEmpty());
      QVERIFY(programs.Calls(QStringLiteral("xdg-open")).isEmpty());
      return;
    }
    QTRY_COMPARE(programs.Calls(started).size(), 1);
    const auto call = programs.Calls(started).first();
    QCOMPARE(call.directory, QFileInfo(working.path()).canonicalFilePath());
    QCOMPARE(call.arguments, QStringList{started == QLatin1String("wine") ? path : target});
    const QString other = started == QLatin1String("wine") ? "xdg-open" : "wine";
    QVERIFY(programs.Calls(other).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestShellOpener)
#include "test_shell_opener.moc"
