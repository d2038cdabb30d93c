// Opening files by name as regular files only: FIFOs, devices and folders are refused at once,
// without blocking, and a read is bounded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "platform/posix/regular_file.h"
#include "tests/support/hang_guard.h"

using platform::posix::FileContent;
using platform::posix::kFileTooLarge;
using platform::posix::kNotRegularFile;
using platform::posix::OpenedFile;

namespace {

// Checks that files opened or read by name are regular files and that anything else is refused
// without waiting. Things makes a folder with one object of each kind, and the rows name the
// object, the flags or limit, and the expected error: 0, an errno value or one of the module's own
// codes. Calls that could block on a FIFO run inside ReturnsWithin with kLimit, so a blocked call
// becomes a failed test.
constexpr std::chrono::seconds kLimit(1);

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A folder with one thing of each kind in it.
class Things {
 public:
  // The FIFO has no process at either end, so a plain open of it would block for reading and for
  // writing.
  Things() {
    // Eight bytes with the newline; the limits in ReadsUpToItsLimit_data count on that.
    Write("file", "content\n");
    QFile::link(Path("file"), Path("link-to-file"));
    QFile::link(QStringLiteral("/dev/zero"), Path("link-to-zero"));
    QDir(dir_.path()).mkdir(QStringLiteral("folder"));
    ::mkfifo(Native(Path("fifo")).constData(), 0600);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  // Ends the block of a FIFO's open, should it block: its other end, opened and closed at once.
  void OpenFifoEnds() const {
    const QByteArray fifo = Native(Path("fifo"));
    ::close(::open(fifo.constData(), O_RDONLY | O_NONBLOCK));
    // A non-blocking open for writing fails while the FIFO has no reader, so one is held open
    // around it. The open above frees a blocked writer, the one below a blocked reader.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ::close(::open(fifo.constData(), O_WRONLY | O_NONBLOCK));
    ::close(reader);
  }

 private:
  // Removes the folder when Things goes, so a test keeps its Things for as long as it uses the
  // paths.
  QTemporaryDir dir_;
};

}  // namespace

class TestPosixRegularFile : public QObject {
  Q_OBJECT

 private slots:
  void OpensOnlyRegularFiles_data() {
    QTest::addColumn<QString>("name");  // in the folder of Things, or an absolute path
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("error");
    // O_CREAT makes a file only where the name is free. On the FIFO or /dev/null it opens what is
    // there, which must still be refused.
    const int append = O_WRONLY | O_APPEND | O_CREAT;
    QTest::newRow("regular file") << "file" << int(O_RDONLY) << 0;
    // Links are followed and the target decides: this one opens, the link to /dev/zero does not.
    QTest::newRow("link to a regular file") << "link-to-file" << int(O_RDONLY) << 0;
    QTest::newRow("new file") << "new" << append << 0;
    QTest::newRow("missing") << "missing" << int(O_RDONLY) << ENOENT;
    // Errors of the system come through as their errno, as with ENOENT above.
    QTest::newRow("below a file") << "file/inside" << int(O_RDONLY) << ENOTDIR;
    QTest::newRow("folder") << "folder" << int(O_RDONLY) << kNotRegularFile;
    QTest::newRow("FIFO without a writer") << "fifo" << int(O_RDONLY) << kNotRegularFile;
    QTest::newRow("FIFO without a reader") << "fifo" << append << kNotRegularFile;
    QTest::newRow("link to /dev/zero") << "link-to-zero" << int(O_RDONLY) << kNotRegularFile;
    QTest::newRow("/dev/null for writing") << "/dev/null" << append << kNotRegularFile;
  }
  void OpensOnlyRegularFiles() {
    QFETCH(QString, name);
    QFETCH(int, flags);
    QFETCH(int, error);
    const Things things;
    const QString path = name.startsWith('/') ? name : things.Path(name);
    OpenedFile file;
    // The last function opens the FIFO's ends, which frees an open that did block.
    QVERIFY2(test_support::ReturnsWithin(
                 kLimit, [&] { file = platform::posix::OpenRegularFile(path, flags); },
                 [&] { things.OpenFifoEnds(); }),
             "the open blocked");
    QCOMPARE(file.error, error);
    QCOMPARE(file.fd.IsOpen(), error == 0);
    if (error != 0) return;
    // Blocking again, and kept from programs the process starts.
    QCOMPARE(::fcntl(file.fd.Get(), F_GETFL) & O_NONBLOCK, 0);
    QCOMPARE(::fcntl(file.fd.Get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  }

  // A FIFO with a writer at the other end is no file to read either.
  void RefusesAFifoThatHasAWriter() {
    const Things things;
    const QByteArray fifo = Native(things.Path("fifo"));
    // The reader has to come first: without it the non-blocking open for writing fails.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(reader >= 0 && writer >= 0);
    // With a byte waiting, a read would succeed at once, so the refusal can come only from the
    // kind of file.
    QVERIFY(::write(writer, "x", 1) == 1);
    FileContent content;
    QVERIFY(test_support::ReturnsWithin(
        kLimit, [&] { content = platform::posix::ReadRegularFile(things.Path("fifo")); }));
    QCOMPARE(content.error, kNotRegularFile);
    ::close(writer);
    ::close(reader);
  }

  void MakesANewFileWithItsMode() {
    const Things things;
    // O_EXCL fails on an existing name, so the mode checked below is that of a file made by this
    // call.
    const OpenedFile file =
        platform::posix::OpenRegularFile(things.Path("new"), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QCOMPARE(file.error, 0);
    struct stat st {};
    QCOMPARE(::fstat(file.fd.Get(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600) & ~mode_t(::umask(::umask(0))));
  }

  void ReadsUpToItsLimit_data() {
    QTest::addColumn<QString>("path");  // "file" names the 8-byte file of Things
    QTest::addColumn<qint64>("limit");  // -1: none
    QTest::addColumn<int>("error");
    QTest::newRow("no limit") << "file" << qint64(-1) << 0;
    QTest::newRow("exactly the limit") << "file" << qint64(8) << 0;
    // 8 bytes against a limit of 7 give an error and no bytes, not a text cut short.
    QTest::newRow("a byte more") << "file" << qint64(7) << kFileTooLarge;
    // stat gives size 0 for this file, so the limit of 16 has to be held against the bytes
    // actually read.
    QTest::newRow("size 0 in stat, more when read")
        << "/proc/self/status" << qint64(16) << kFileTooLarge;
    QTest::newRow("link to /dev/zero") << "link-to-zero" << qint64(16) << kNotRegularFile;
  }
  void ReadsUpToItsLimit() {
    QFETCH(QString, path);
    QFETCH(qint64, limit);
    QFETCH(int, error);
    const Things things;
    // -1 in the row becomes nullopt, which reads without a limit.
    const FileContent content =
        platform::posix::ReadRegularFile(path.startsWith('/') ? path : things.Path(path),
                                         limit < 0 ? std::nullopt : std::optional(limit));
    QCOMPARE(content.error, error);
    QCOMPARE(content.bytes, error == 0 ? QByteArray("content\n") : QByteArray());
  }
};

QTEST_GUILESS_MAIN(TestPosixRegularFile)
#include "test_posix_regular_file.moc"
