// A Windows program is told by its content, never by its name, and looking never blocks.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/shell/windows_program.h"
#include "tests/support/windows_program.h"

class TestShellWindowsProgram : public QObject {
  Q_OBJECT

 private slots:
  void ToldByContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // "<fifo>", "<folder>", "<none>": not a file
    QTest::addColumn<bool>("program");
    const QByteArray program = test_support::WindowsProgramBytes();
    // The four bytes from 0x3C hold the PE header's offset, lowest byte first. Changing the first
    // one moves the offset and leaves the MZ signature and all the other bytes as they were.
    QByteArray past_end = program;
    past_end[0x3C] = 0x7f;
    QTest::newRow("a PE program") << "FlashCom32.exe" << program << true;
    QTest::newRow("a PE program under another name") << "utility.bin" << program << true;
    QTest::newRow("text named .exe") << "FlashCom32.exe" << QByteArray("#!/bin/sh\n") << false;
    // The first 0x40 bytes are the whole DOS header, offset field included, so the offset can
    // still be read but nothing is left for it to point at.
    QTest::newRow("an MZ header without PE") << "dos.exe" << program.left(0x40) << false;
    QTest::newRow("PE offset past the end") << "cut.exe" << past_end << false;
    QTest::newRow("empty") << "empty.exe" << QByteArray() << false;
    // A plain blocking open of a FIFO for reading waits for a writer. None ever comes here, so
    // such an open would hang the test instead of failing it.
    QTest::newRow("a FIFO") << "fifo.exe" << QByteArray("<fifo>") << false;
    QTest::newRow("a folder") << "folder.exe" << QByteArray("<folder>") << false;
    QTest::newRow("missing") << "missing.exe" << QByteArray("<none>") << false;
  }
  void ToldByContent() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, program);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes == "<fifo>") {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (bytes == "<folder>") {
      QVERIFY(QDir().mkdir(path));
    } else if (bytes != "<none>") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The file object goes out of scope right after this, which flushes and closes it, so the
      // check below reads the complete bytes.
      file.write(bytes);
    }
    QCOMPARE(platform::shell::IsWindowsProgram(path), program);
  }
};

QTEST_GUILESS_MAIN(TestShellWindowsProgram)
#include "test_shell_windows_program.moc"
