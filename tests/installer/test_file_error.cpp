#include <QTest>
#include <cerrno>

#include "installer/firmware/file_error.h"
#include "platform/error.h"

class TestFileError : public QObject {
  Q_OBJECT
 private slots:
  void Message_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << ENOENT << "File not found.";
    QTest::newRow("no permission") << EACCES << "File access denied.";
    QTest::newRow("operation not permitted") << EPERM << "File access denied.";
    QTest::newRow("read-only file system") << EROFS << "File access denied.";
    QTest::newRow("disk full") << ENOSPC << "Disk full.";
    QTest::newRow("quota exhausted") << EDQUOT << "Disk full.";
    QTest::newRow("file size limit") << EFBIG << "Disk full.";
    QTest::newRow("other code keeps its number") << EIO << "I/O error 5.";
    QTest::newRow("is a directory") << EISDIR << "I/O error 21.";
  }
  void Message() {
    QFETCH(int, error);
    QFETCH(QString, message);
    QCOMPARE(installer::FileErrorMessage(error), message);
    try {
      installer::ThrowFileError(error);
      QFAIL("no exception");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), message);
    }
  }
};

QTEST_GUILESS_MAIN(TestFileError)
#include "test_file_error.moc"
