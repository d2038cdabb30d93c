/*
 * Checks, row by row, that an errno value gives the same text from FileErrorMessage() and from the
 * platform::Error that ThrowFileError() throws.
 */
#include <QTest>
#include <cerrno>

#include "installer/firmware/file_error.h"
#include "platform/error.h"

class TestFileError : public QObject {
  Q_OBJECT
 private slots:
  // Each message with the failures that read as it; any other keeps its number.
  void Message_data() {
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QList<int>{ENOENT} << "File not found.";
    QTest::newRow("no rights, or read-only")
        << QList<int>{EACCES, EPERM, EROFS} << "File access denied.";
    QTest::newRow("no room: disk, quota or size limit")
        << QList<int>{ENOSPC, EDQUOT, EFBIG} << "Disk full.";
    // EIO is 5 on Linux, the number the text ends in.
    QTest::newRow("any other") << QList<int>{EIO} << "I/O error 5.";
  }
  void Message() {
    QFETCH(QList<int>, errors);
    QFETCH(QString, message);
    for (const int error : errors) {
      QCOMPARE(installer::FileErrorMessage(error), message);
      try {
        installer::ThrowFileError(error);
        // Reached only if ThrowFileError() returns: QFAIL then fails the row, so a missing throw
        // cannot pass unnoticed.
        QFAIL("no exception");
      } catch (const platform::Error& e) {
        QCOMPARE(e.Message(), message);
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestFileError)
#include "test_file_error.moc"
