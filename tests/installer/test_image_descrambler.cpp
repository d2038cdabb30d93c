/*
 * Runs DescrambleImage on real files in one temporary folder and compares the result with
 * ReferenceMix, a separate computation of the same mixing. Descramble turns the outcome into a
 * string, so that success and failure can both be table rows. Other tests start the scrambling
 * tool as a process, to show that its output and the descrambler fit together and that it reports
 * errors. The folder is shared by the whole class, and init empties it before every test row.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "installer/firmware/image_descrambler.h"
#include "platform/error.h"
#include "tests/installer/firmware_fixture.h"

using installer_test::ReadFile;
using installer_test::ReferenceMix;
using installer_test::SampleBytes;
using installer_test::WriteFile;

class TestImageDescrambler : public QObject {
  Q_OBJECT
 private:
  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

  // An empty result means success, and anything else is the message of the error thrown.
  // Exceptions of other types pass through and end the test.
  QString Descramble(const QString& source, const QString& target) {
    try {
      installer::DescrambleImage(installer::RealFileSystem(), source, target,
                                 installer::kBuiltInKey);
      return {};
    } catch (const platform::Error& e) {
      return e.Message();
    }
  }

  QTemporaryDir dir_;

 private slots:
  // QTest calls this before each data row as well as before each plain test function. Without it,
  // files left by one row would still be there in the next, and an output that was never written
  // could be mistaken for a fresh one.
  void init() {
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
      QFile::remove(dir_.filePath(name));
  }

  void SameLengthAndMixedBytes_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty image") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x5A");
    // The explicit length is needed because the data starts with a zero byte; taken as a C string
    // it would be empty.
    QTest::newRow("a few bytes") << QByteArray("\x00\x01\x02\x03\x04", 5);
    QTest::newRow("several megabytes, not a whole number of chunks")
        << SampleBytes(5 * 1024 * 1024 + 17);
  }
  void SameLengthAndMixedBytes() {
    QFETCH(QByteArray, input);
    WriteFile(Path("in.bin"), input);
    // At 10485760 bytes the old target is longer than the largest input, 5242897 bytes, so a
    // leftover tail would show in the size check.
    WriteFile(Path("out.s37"), QByteArray(10 * 1024 * 1024, 'x'));  // replaced, not overlaid
    QCOMPARE(Descramble(Path("in.bin"), Path("out.s37")), QString());
    const QByteArray output = ReadFile(Path("out.s37"));
    QCOMPARE(output.size(), input.size());
    QCOMPARE(output, ReferenceMix(input, installer::kBuiltInKey));
  }

  // A failure leaves the target as it was and no file of its own beside it.
  void Failures_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing image") << "missing.bin"
                                   << "out.s37"
                                   << "File not found.";
    // Refused as the system refuses to open a folder as a file.
    QTest::newRow("image is a folder") << "."
                                       << "out.s37"
                                       << "File access denied.";
    QTest::newRow("target in a missing folder") << "in.bin"
                                                << "nowhere/out.s37"
                                                << "File not found.";
    // A write to /dev/full fails as if the disk were full. The different message expected here
    // shows that the target is turned down before that point.
    QTest::newRow("target is a device, never replaced") << "in.bin"
                                                        << "/dev/full"
                                                        << "I/O error 22.";
  }
  void Failures() {
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, message);
    WriteFile(Path("in.bin"), SampleBytes(1000));
    WriteFile(Path("out.s37"), "earlier");
    // Taken after both files exist, so that an extra name in the later comparison can come just
    // from the failed run.
    const QStringList names = installer_test::Names(dir_.path());
    // QTemporaryDir::filePath does not accept absolute paths, so the device path has to bypass it.
    const QString target_path = target.startsWith('/') ? target : dir_.filePath(target);
    QCOMPARE(Descramble(dir_.filePath(source), target_path), message);
    QCOMPARE(ReadFile(Path("out.s37")), QByteArray("earlier"));
    QCOMPARE(installer_test::Names(dir_.path()), names);
    // Had the device been replaced by renaming a finished file over it, it would now be a regular
    // file.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
  }

  // The middle comparison with ReferenceMix matters: if the tool and the descrambler shared the
  // same mistake, the round trip alone would still give the plain bytes back.
  void RoundTripWithTheScramblingTool() {
    const QByteArray plain = SampleBytes(300000, 9);
    WriteFile(Path("plain.s37"), plain);
    QProcess tool;
    tool.start(QStringLiteral(FWSCRAMBLE_PATH), {Path("plain.s37"), Path("shipped.bin")});
    // False means that the tool did not start or did not end within 30 seconds. The exit code has
    // a meaning only after this has succeeded.
    QVERIFY2(tool.waitForFinished(30000), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(ReadFile(Path("shipped.bin")), ReferenceMix(plain, installer::kBuiltInKey));
    QCOMPARE(Descramble(Path("shipped.bin"), Path("prepared.s37")), QString());
    QCOMPARE(ReadFile(Path("prepared.s37")), plain);
  }

  void ScramblingToolReportsFailures() {
    QProcess tool;
    tool.start(QStringLiteral(FWSCRAMBLE_PATH), {Path("missing.s37"), Path("out.bin")});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(tool.readAllStandardError().trimmed(), QByteArray("fwscramble: File not found."));
  }
};

QTEST_GUILESS_MAIN(TestImageDescrambler)
#include "test_image_descrambler.moc"
