// ctest label: e2e
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "tests/support/hang_guard.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/session_observer.h"
#include "tests/support/test_env.h"
#include "tuner/core/session/command_session.h"
#include "tuner/core/session/dialogue_trace.h"

using tuner::DialogueTrace;
using tuner::TraceDirection;

namespace {

// Why the trace stopped, each time it said so.
struct Failures {
  QStringList messages;
  DialogueTrace::FailureObserver Observer() {
    return [this](const QString& message) { messages << message; };
  }
};

QList<QByteArray> Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

class TestDialogueTrace : public QObject {
  Q_OBJECT

 private slots:
  void TraceLineFields() {
    using std::chrono::milliseconds;
    QCOMPARE(tuner::TraceLine(milliseconds(123456), TraceDirection::kSend, 4, "ATE1\r"),
             QByteArray("123456 send 4 ATE1^M\n"));
    QCOMPARE(tuner::TraceLine(milliseconds(7), TraceDirection::kReceive, 0, "\r\nOK\r\n"),
             QByteArray("7 recv 0 ^M^JOK^M^J\n"));
  }

  // Each run appends a header and its lines, stamped with the monotonic clock; an empty chunk
  // is no line.
  void AppendsRunAfterRun() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    Failures failures;
    const auto when = DialogueTrace::Clock::time_point(std::chrono::milliseconds(5000));
    for (int run = 0; run < 2; ++run) {
      DialogueTrace trace(path, failures.Observer());
      QVERIFY(trace.IsOn());
      trace.Record(TraceDirection::kSend, 6, "ATI3\r", when);
      trace.Record(TraceDirection::kReceive, 6, QByteArray(), when);
      trace.Record(TraceDirection::kReceive, 6, "ATI3\r\r\n", when + std::chrono::milliseconds(3));
    }
    const QList<QByteArray> lines = Lines(path);
    QCOMPARE(lines.size(), 6);
    for (int run = 0; run < 2; ++run) {
      QVERIFY2(lines[run * 3].startsWith("# dial "), lines[run * 3].constData());
      QCOMPARE(lines[run * 3 + 1], QByteArray("5000 send 6 ATI3^M"));
      QCOMPARE(lines[run * 3 + 2], QByteArray("5003 recv 6 ATI3^M^M^J"));
    }
    QVERIFY(failures.messages.isEmpty());
    QCOMPARE(QFile(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
  }

  // No path: no file, no box, nothing recorded.
  void OffWithoutPath() {
    Failures failures;
    DialogueTrace trace(QString(), failures.Observer());
    QVERIFY(!trace.IsOn());
    trace.Record(TraceDirection::kSend, 0, "AT\r");
    QVERIFY(failures.messages.isEmpty());
  }

  // A trace that cannot be opened, or that is no regular file, is reported once, naming the file;
  // the rest records nothing, and nothing is written there. A FIFO does not hold the tuner up.
  void UnopenablePathReportedOnce_data() {
    QTest::addColumn<QString>("name");  // inside a temporary folder, or an absolute path
    QTest::addColumn<QString>("why");
    QTest::newRow("missing folder") << QStringLiteral("missing/trace.txt") << QString();
    QTest::newRow("a folder, not a file") << QStringLiteral("folder") << QString();
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << "это не обычный файл";
    QTest::newRow("a FIFO with a reader") << QStringLiteral("fifo-read") << "это не обычный файл";
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero") << "это не обычный файл";
    QTest::newRow("a device") << QStringLiteral("/dev/full") << "это не обычный файл";
  }
  void UnopenablePathReportedOnce() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), dir.filePath("fifo-read")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero"))));
    const int reader = name == "fifo-read" ? ::open(fifo.constData(), O_RDONLY | O_NONBLOCK) : -1;
    const QString path = name.startsWith('/') ? name : dir.filePath(name);
    Failures failures;
    std::unique_ptr<DialogueTrace> trace;
    QVERIFY2(test_support::ReturnsWithin(
                 std::chrono::seconds(1),
                 [&] { trace = std::make_unique<DialogueTrace>(path, failures.Observer()); },
                 [&] { ::close(::open(fifo.constData(), O_RDONLY | O_NONBLOCK)); }),
             "opening the trace blocked");
    QVERIFY(!trace->IsOn());
    trace->Record(TraceDirection::kSend, 4, "ATE1\r");
    trace->Record(TraceDirection::kReceive, 4, "OK");
    QCOMPARE(failures.messages.size(), 1);
    QVERIFY2(failures.messages.first().contains(path), qPrintable(failures.messages.first()));
    QVERIFY2(failures.messages.first().contains(why), qPrintable(failures.messages.first()));
    if (reader >= 0) {
      char byte;
      QCOMPARE(::read(reader, &byte, 1), ssize_t(0));  // nothing came down the FIFO
      ::close(reader);
    }
  }

  // A write that fails (a full disk, here the file size limit) is reported once and turns the
  // trace off.
  void FailedWriteReportedOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    Failures failures;
    DialogueTrace trace(path, failures.Observer());
    QVERIFY(trace.IsOn());
    const auto signal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{rlim_t(QFileInfo(path).size() + 100), limit.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    trace.Record(TraceDirection::kReceive, 4, QByteArray(200, 'x'));
    trace.Record(TraceDirection::kReceive, 4, QByteArray(200, 'y'));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, signal);
    QVERIFY(!trace.IsOn());
    QCOMPARE(failures.messages.size(), 1);
    QVERIFY2(failures.messages.first().contains(path), qPrintable(failures.messages.first()));
  }

  // The file ends at its limit, earlier runs included, with a line that says so; the owner is
  // told once, and nothing more is written.
  void StopsAtItsLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    constexpr qint64 kLimit = 4096;
    const QByteArray stopped = "# trace stopped at its limit of 4096 bytes";
    Failures failures;
    {
      DialogueTrace trace(path, failures.Observer(), kLimit);
      for (int i = 0; i < 100; ++i) trace.Record(TraceDirection::kReceive, 0, QByteArray(50, 'x'));
      QVERIFY(!trace.IsOn());
    }
    const qint64 full = QFileInfo(path).size();
    QCOMPARE(full, kLimit);
    QCOMPARE(Lines(path).last(), stopped);
    QCOMPARE(failures.messages.size(), 1);
    QVERIFY2(failures.messages.first().contains(QStringLiteral("4096 байт")),
             qPrintable(failures.messages.first()));

    // A run that finds the file full says so at once and adds nothing.
    DialogueTrace again(path, failures.Observer(), kLimit);
    QVERIFY(!again.IsOn());
    QCOMPARE(failures.messages.size(), 2);
    QCOMPARE(QFileInfo(path).size(), full);
  }

  // A session with the trace on records every command as it left, stamped when its first byte
  // left, and every chunk that came back, all under the pending request's kind.
  void SessionRecordsARequest() {
    test_support::ModemSim sim;
    QVERIFY2(sim.Started(), sim.ErrorOutput().constData());
    test_support::TempHive hive(test_support::ModemHive(sim.DevicePath()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    test_support::RecordingSessionObserver observer;
    tuner::CommandSession session(observer);
    session.StartTrace(path);
    bool parsed = false;
    session.SetParser(tuner::kIdentificationRead, [&](const QByteArray&) {
      parsed = true;
      session.EndRequest();
    });

    session.BeginRequest(tuner::request::kIdentification);
    session.SendCommand("ATE1\r");
    session.SendCommand("ATI3\r");
    QTRY_VERIFY(parsed);
    QVERIFY(observer.Silent());

    const QList<QByteArray> lines = Lines(path);
    QVERIFY(lines.size() >= 4);
    QVERIFY(lines[0].startsWith("# dial "));
    static const QRegularExpression kLine(QStringLiteral("^(\\d+) (send|recv) 6 (.+)$"));
    QList<qint64> stamps;
    QByteArray sent;
    QByteArray received;
    for (const QByteArray& line : lines.mid(1)) {
      const QRegularExpressionMatch match = kLine.match(QString::fromLatin1(line));
      QVERIFY2(match.hasMatch(), line.constData());
      stamps.append(match.captured(1).toLongLong());
      (match.captured(2) == QLatin1String("send") ? sent : received) +=
          match.captured(3).toLatin1();
    }
    QCOMPARE(lines[1], QByteArray::number(stamps[0]) + " send 6 ATE1^M");
    QCOMPARE(lines[2], QByteArray::number(stamps[1]) + " send 6 ATI3^M");
    QCOMPARE(sent, QByteArray("ATE1^MATI3^M"));
    QVERIFY2(stamps[1] - stamps[0] >= 5 * 50, qPrintable(QString::number(stamps[1] - stamps[0])));
    QVERIFY(std::is_sorted(stamps.begin(), stamps.end()));
    QVERIFY2(received.startsWith("ATE1^M^M^JOK^M^JATI3^M"), received.constData());
  }
};

QTEST_MAIN(TestDialogueTrace)
#include "test_dialogue_trace.moc"
