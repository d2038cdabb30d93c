// The command session under a flood: a peer on a real pseudo-terminal sends far more, and far
// faster, than any modem at 115200 bit/s would. The session neither crashes nor hangs, keeps its
// memory bounded, and the next operation after the flood works.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "tests/support/modemsim_process.h"
#include "tests/support/session_observer.h"
#include "tests/support/test_env.h"
#include "tuner/core/session/command_session.h"
#include "tuner/core/session/dialogue_trace.h"

namespace {

constexpr int kFloodTimeoutMs = 120000;
constexpr int kAnswerTimeoutMs = 5000;
// The line after every flood: once the event log shows it, the session has taken in the flood.
const QByteArray kMark = "\r\nCONNECT END OF FLOOD\r\n";
const QString kMarkLogged = QStringLiteral("Connect: CONNECT END OF FLOOD");

// A modem stand-in on the master side of a pseudo-terminal. It echoes what it receives and answers
// each command line (OK, or 013 and OK to ATS91?), and sends a flood as fast as the terminal takes
// it, its own answers going first.
class FloodPeer {
 public:
  FloodPeer() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_path_ = QString::fromLocal8Bit(::ptsname(master_));
    thread_ = std::thread([this] { Run(); });
  }
  ~FloodPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
  }
  FloodPeer(const FloodPeer&) = delete;
  FloodPeer& operator=(const FloodPeer&) = delete;

  QString SlavePath() const { return slave_path_; }
  void Flood(const QByteArray& bytes) {
    const std::lock_guard lock(mutex_);
    flood_ += bytes;
  }
  bool FloodSent() {
    const std::lock_guard lock(mutex_);
    return flood_.isEmpty();
  }
  // Sends `bytes` again and again, as fast as the terminal takes them, until told to stop.
  void FloodWithoutEnd(const QByteArray& bytes) {
    const std::lock_guard lock(mutex_);
    endless_ = bytes;
  }

 private:
  void Run() {
    QByteArray line;
    while (!stop_) {
      bool sending;
      {
        const std::lock_guard lock(mutex_);
        sending = !answers_.isEmpty() || !flood_.isEmpty() || !endless_.isEmpty();
      }
      pollfd fd{master_, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
      if (::poll(&fd, 1, 10) <= 0) continue;
      char in[256];
      const ssize_t got = (fd.revents & POLLIN) ? ::read(master_, in, sizeof in) : 0;
      const std::lock_guard lock(mutex_);
      for (ssize_t i = 0; i < got; ++i) {
        answers_ += in[i];  // the echo
        if (in[i] != '\r') {
          line += in[i];
          continue;
        }
        answers_ += line == "ATS91?" ? "\r\n013\r\n\r\nOK\r\n" : "\r\nOK\r\n";
        line.clear();
      }
      if (flood_.isEmpty()) flood_ = endless_;
      QByteArray& queue = answers_.isEmpty() ? flood_ : answers_;
      if (!(fd.revents & POLLOUT) || queue.isEmpty()) continue;
      const ssize_t put =
          ::write(master_, queue.constData(), std::min<qsizetype>(queue.size(), 65536));
      if (put > 0) queue.remove(0, put);
    }
  }

  int master_ = -1;
  QString slave_path_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  QByteArray answers_;
  QByteArray flood_;
  QByteArray endless_;
};

QByteArray RandomAnswers(int count, std::mt19937& random) {
  const QList<QByteArray> kinds = {"OK",
                                   "ERROR",
                                   "CONNECT 33600/ARQ",
                                   "NO CARRIER",
                                   "RING",
                                   "VOICE",
                                   "NO DIALTONE",
                                   "BUSY",
                                   "040",
                                   "ATS91?",
                                   "+MS: V90,1,300,28800,300,56000",
                                   "ATI3",
                                   "",
                                   "\x01\x7f\xff"};
  std::uniform_int_distribution<int> kind(0, kinds.size());
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 80);
  QByteArray all;
  for (int i = 0; i < count; ++i) {
    const int k = kind(random);
    if (k < kinds.size()) {
      all += kinds[k];
    } else {  // noise
      for (int n = length(random); n > 0; --n) all += static_cast<char>(byte(random));
    }
    all += "\r\n";
  }
  return all;
}

QByteArray NulRuns(std::mt19937& random) {
  std::uniform_int_distribution<int> run(1, 20000);
  QByteArray all;
  while (all.size() < (1 << 20)) all += QByteArray(run(random), '\0') + "OK\r\n";
  return all;
}

QByteArray OneLongLine() {
  QByteArray all;
  for (int i = 0; i < (1 << 20); ++i) all += static_cast<char>('A' + i % 26);
  return all;
}

QByteArray RandomBytes(int size, std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  QByteArray all(size, Qt::Uninitialized);
  for (char& c : all) c = static_cast<char>(byte(random));
  return all;
}

}  // namespace

class TestCommandSessionFlood : public QObject {
  Q_OBJECT

 private slots:
  void FloodThenRead_data() {
    QTest::addColumn<QByteArray>("flood");
    std::mt19937 random(14);
    QTest::newRow("10 000 random answers") << RandomAnswers(10000, random);
    QTest::newRow("runs of NUL bytes") << NulRuns(random);
    QTest::newRow("a megabyte without a line end") << OneLongLine();
    QTest::newRow("a megabyte of random bytes, far faster than the line")
        << RandomBytes(1 << 20, random);
  }
  void FloodThenRead() {
    QFETCH(QByteArray, flood);
    FloodPeer peer;
    QVERIFY(!peer.SlavePath().isEmpty());
    const test_support::TempHive hive(test_support::ModemHive(peer.SlavePath()));
    test_support::RecordingSessionObserver observer;
    tuner::CommandSession session(observer);
    QByteArray parsed;
    ParseTransmitLevel(session, parsed);

    // A read is pending while the flood comes in, as when a modem goes wild mid-read.
    session.BeginRequest(tuner::request::kTransmitLevel);
    peer.Flood(flood + kMark);
    QTRY_VERIFY_WITH_TIMEOUT(peer.FloodSent(), kFloodTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        !observer.result_lines.isEmpty() && observer.result_lines.last() == kMarkLogged,
        kFloodTimeoutMs);
    QVERIFY2(
        session.Buffer().size() <= tuner::CommandSession::kMaxBuffer,
        qPrintable(
            QStringLiteral("the response buffer holds %1 bytes").arg(session.Buffer().size())));
    QVERIFY(observer.Silent());
    ReadsAsIfNothingHadHappened(session, parsed);
    QVERIFY(observer.Silent());
    session.Shutdown();
  }

  // With the trace on, a device that floods for ever fills the trace up to its limit and no
  // further; the session says so once and goes on.
  void FloodWithTheTraceOnEndsTheTraceAtItsLimit() {
    FloodPeer peer;
    QVERIFY(!peer.SlavePath().isEmpty());
    const test_support::TempHive hive(test_support::ModemHive(peer.SlavePath()));
    const QString trace = hive.Folder() + QStringLiteral("/trace.txt");
    test_support::RecordingSessionObserver observer;
    tuner::CommandSession session(observer);
    session.StartTrace(trace);
    QByteArray parsed;
    ParseTransmitLevel(session, parsed);

    session.BeginRequest(tuner::request::kTransmitLevel);
    peer.FloodWithoutEnd(QByteArray(4094, 'x') + "\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(!observer.trace_failures.isEmpty(), kFloodTimeoutMs);
    const qint64 full = QFileInfo(trace).size();
    QCOMPARE(full, tuner::kMaxTraceBytes);
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(full - 100));
    QVERIFY(file.readAll().endsWith("\n# trace stopped at its limit of 67108864 bytes\n"));
    QVERIFY(observer.trace_failures.first().contains(QStringLiteral("64 МиБ")));

    // The flood goes on for a while, and the file stays as it is.
    QTest::qWait(500);
    peer.FloodWithoutEnd({});
    peer.Flood(kMark);
    QTRY_VERIFY_WITH_TIMEOUT(
        !observer.result_lines.isEmpty() && observer.result_lines.last() == kMarkLogged,
        kFloodTimeoutMs);
    QCOMPARE(QFileInfo(trace).size(), full);
    ReadsAsIfNothingHadHappened(session, parsed);
    QCOMPARE(observer.trace_failures.size(), 1);
    QVERIFY(observer.errors.isEmpty());
    QCOMPARE(QFileInfo(trace).size(), full);
    session.Shutdown();
  }

 private:
  // Keeps in `parsed` the buffer of a transmit-level read once it holds the answer, and ends the
  // request.
  static void ParseTransmitLevel(tuner::CommandSession& session, QByteArray& parsed) {
    session.SetParser(tuner::Describe(tuner::SettingGroup::kTransmitLevel).read,
                      [&](const QByteArray& buffer) {
                        if (!buffer.contains("ATS91?013")) return;
                        parsed = buffer;
                        session.EndRequest();
                      });
  }

  // The next operation after a flood reads the transmit level as if nothing had happened.
  static void ReadsAsIfNothingHadHappened(tuner::CommandSession& session,
                                          const QByteArray& parsed) {
    session.BeginRequest(tuner::request::kTransmitLevel);
    for (const char* command : {"ATE1\r", "ATS10?\r", "ATS91?\r"}) session.SendCommand(command);
    QTRY_VERIFY_WITH_TIMEOUT(!parsed.isEmpty(), kAnswerTimeoutMs);
    QCOMPARE(parsed, QByteArray("ATE1OKATS10?OKATS91?013OK"));
    QCOMPARE(session.RequestKind(), tuner::request::kNone);
  }
};

QTEST_MAIN(TestCommandSessionFlood)
#include "test_command_session_flood.moc"
