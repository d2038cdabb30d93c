/*
 * Checks the text that FlashcomIniLines and WriteFlashcomIni put on disk together. Successful
 * output is compared byte for byte with reference files from the test source tree, one for each
 * choice of editions. Two further tests make the write fail, once through a file system that
 * reports errors and once through text that cannot be encoded, and then look at what is left in
 * the folder. Every test works in a temporary folder of its own, so none depends on another.
 */
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "installer/firmware/flashcom_ini.h"
#include "platform/error.h"
#include "tests/installer/firmware_fixture.h"

using installer::EditionChoice;
using installer_test::FailingFileSystem;
using installer_test::ReadFile;
Q_DECLARE_METATYPE(EditionChoice)

namespace {

const QString kWebAddress = QStringLiteral("http://beta.vyro.example.org/");

// The name fills in the %1, so "both" reads installer/data/flashcom_both.ini.
QByteArray Expected(const QString& name) {
  return ReadFile(QStringLiteral(TESTS_SOURCE_DIR "/installer/data/flashcom_%1.ini").arg(name));
}

}  // namespace

class TestFlashcomIni : public QObject {
  Q_OBJECT
 private slots:
  void ByteForByte_data() {
    QTest::addColumn<EditionChoice>("choice");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no edition") << EditionChoice{false, false} << "none";
    QTest::newRow("Qirel only") << EditionChoice{true, false} << "qirel";
    QTest::newRow("Xandor only") << EditionChoice{false, true} << "xandor";
    QTest::newRow("both: Xandor is File03") << EditionChoice{true, true} << "both";
  }
  void ByteForByte() {
    QFETCH(EditionChoice, choice);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Flashcom.ini"));
    installer_test::WriteFile(path, QByteArray(8000, 'x'));  // an older, longer file is replaced
    installer::WriteFlashcomIni(installer::RealFileSystem(), path,
                                installer::FlashcomIniLines(choice, kWebAddress));
    const QByteArray written = ReadFile(path);
    // Without this check an empty reference would compare equal to an empty output, and the row
    // would pass with nothing verified.
    QVERIFY(!Expected(expected).isEmpty());
    QCOMPARE(written, Expected(expected));
  }

  // A failure while writing leaves the earlier file, and no file of its own beside it.
  void FailureKeepsTheEarlierFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Flashcom.ini"));
    installer_test::WriteFile(path, "earlier");
    FailingFileSystem files(100, ENOSPC);
    try {
      installer::WriteFlashcomIni(files, path,
                                  installer::FlashcomIniLines({true, true}, kWebAddress));
      // QFAIL leaves the function here, so the checks after the catch run just when an error was
      // thrown.
      QFAIL("no failure");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), QStringLiteral("Disk full."));
    }
    QCOMPARE(ReadFile(path), QByteArray("earlier"));
    QCOMPARE(installer_test::Names(dir.path()), QStringList{"Flashcom.ini"});
  }

  void TextOutsideTheCodePageWritesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Flashcom.ini"));
    // Both calls are inside the checked expression, so the test accepts the error from building
    // the lines as well as from writing them.
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             installer::WriteFlashcomIni(
                                 installer::RealFileSystem(), path,
                                 installer::FlashcomIniLines({}, QStringLiteral("http://例.cn/"))));
    // The file did not exist before the call, so finding it here would mean that output had begun
    // before the whole text was known to be encodable.
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_GUILESS_MAIN(TestFlashcomIni)
#include "test_flashcom_ini.moc"
