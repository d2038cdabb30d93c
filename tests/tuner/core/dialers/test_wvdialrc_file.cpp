// The user's ~/.wvdialrc read as it is and replaced whole: its mode kept, a new one private, a
// link or a read-only file left alone, a FIFO never waited on.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/errors.h"
#include "tests/support/file_access.h"
#include "tests/support/file_bytes.h"
#include "tuner/core/dialers/wvdialrc_file.h"

using test_support::FileBytes;
using test_support::FileMode;
using test_support::PutFile;
using tuner::dialers::ReadWvdialrc;
using tuner::dialers::ReplaceWvdialrc;

namespace {

const QByteArray kText = "[Dialer Defaults]\nPassword = secret\n";

}  // namespace

class TestWvdialrcFile : public QObject {
  Q_OBJECT

 private slots:
  void ReplacedWithItsMode_data() {
    QTest::addColumn<int>("mode");  // -1: no file yet
    QTest::addColumn<int>("expected");
    QTest::newRow("a new file is private") << -1 << 0600;
    QTest::newRow("0640 stays 0640") << 0640 << 0640;
    QTest::newRow("0644 stays 0644") << 0644 << 0644;
  }
  void ReplacedWithItsMode() {
    QFETCH(int, mode);
    QFETCH(int, expected);
    QTemporaryDir home;
    const QString path = home.filePath(".wvdialrc");
    if (mode >= 0) PutFile(path, kText, mode);
    ReplaceWvdialrc(path, kText + "Phone = 1\n");
    QCOMPARE(FileBytes(path), kText + "Phone = 1\n");
    QCOMPARE(FileMode(path), expected);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".wvdialrc"});
  }

  void MissingFileReadsAsNone() {
    QTemporaryDir home;
    const auto file = ReadWvdialrc(home.filePath(".wvdialrc"));
    QVERIFY(!file.exists);
    QVERIFY(file.text.isEmpty());
  }

  // Read through, for a look at it; never written through, nor replaced by a file.
  void LinkIsReadButNeverWritten() {
    QTemporaryDir home;
    const QString target = home.filePath("dotfiles-wvdialrc");
    const QString path = home.filePath(".wvdialrc");
    PutFile(target, kText, 0600);
    QVERIFY(QFile::link(target, path));
    const auto file = ReadWvdialrc(path);
    QVERIFY(file.exists && file.is_link);
    QCOMPARE(file.text, kText);
    QCOMPARE(test_support::ErrorOf([&] { ReplaceWvdialrc(path, "x\n"); }),
             path + QStringLiteral(" — символическая ссылка, а dial меняет только сам файл: "
                                   "замените ссылку файлом или впишите раздел в файл сами"));
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    QCOMPARE(FileBytes(target), kText);
  }

  // Left as it is even for root, who could write it.
  void ReadOnlyFileIsLeftAlone() {
    QTemporaryDir home;
    const QString path = home.filePath(".wvdialrc");
    PutFile(path, kText, 0444);
    QCOMPARE(test_support::ErrorOf([&] { ReplaceWvdialrc(path, "x\n"); }),
             QStringLiteral("Файл %1 только для чтения").arg(path));
    QCOMPARE(FileBytes(path), kText);
  }

  void UnreadableFileSaysSo() {
    test_support::WithoutRootFileAccess as_a_user;
    QTemporaryDir home;
    const QString path = home.filePath(".wvdialrc");
    PutFile(path, kText, 0200);
    if (QFile file(path); file.open(QIODevice::ReadOnly))
      QSKIP("this process reads files whatever their mode");
    QVERIFY(test_support::ErrorOf([&] {
              ReadWvdialrc(path);
            }).startsWith(QStringLiteral("Файл %1 не читается: ").arg(path)));
  }

  // A FIFO at the name has no writer: an open that waited for one would hang the program.
  void FifoIsRefusedWithoutWaiting() {
    QTemporaryDir home;
    const QString path = home.filePath(".wvdialrc");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(test_support::ErrorOf([&] { ReadWvdialrc(path); }),
             path + QStringLiteral(" — не обычный файл"));
  }
};

QTEST_GUILESS_MAIN(TestWvdialrcFile)
#include "test_wvdialrc_file.moc"
