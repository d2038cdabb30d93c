// ctest label: e2e
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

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

  // A trace that cannot be opened is reported once, naming the file; the rest records nothing.
  void UnopenablePathReportedOnce_data() {
    QTest::addColumn<QString>("name");  // inside a temporary folder
    QTest::newRow("missing folder") << QStringLiteral("missing/trace.txt");
    QTest::newRow("a folder, not a file") << QStringLiteral("folder");
  }
  void UnopenablePathReportedOnce() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    Failures failures;
    DialogueTrace trace(path, failures.Observer());
    QVERIFY(!trace.IsOn());
    trace.Record(TraceDirection::kSend, 4, "ATE1\r");
    trace.Record(TraceDirection::kReceive, 4, "OK");
    QCOMPARE(failures.messages.size(), 1);
    QVERIFY2(failures.messages.first().contains(path), qPrintable(failures.messages.first()));
  }

  // A write that fails (a full disk) is reported once and turns the trace off.
  void FailedWriteReportedOnce() {
    if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full");
    Failures failures;
    DialogueTrace trace(QStringLiteral("/dev/full"), failures.Observer());
    QVERIFY(!trace.IsOn());  // the header already fails
    trace.Record(TraceDirection::kSend, 4, "ATE1\r");
    QCOMPARE(failures.messages.size(), 1);
    QVERIFY2(failures.messages.first().contains(QStringLiteral("/dev/full")),
             qPrintable(failures.messages.first()));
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
