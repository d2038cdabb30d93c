// ctest label: e2e
// The command session end to end: a real pseudo-terminal, the simulated modem on its other end,
// the real pace of 50 ms per character, and the port's events arriving through the event loop.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

#include "platform/error.h"
#include "platform/serial/tty_io.h"
#include "tests/support/errors.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/session_observer.h"
#include "tests/support/test_env.h"
#include "tuner/core/session/command_session.h"

using test_support::ErrorOf;

namespace {

constexpr int kCom = 3;
constexpr int kEventTimeoutMs = 5000;
const QByteArray kModemPath =
    "\\\\SYSTEM\\\\CurrentControlSet\\\\Services\\\\Class\\\\Modem\\\\0000";

// The busy-signal read: 45 characters.
const QList<QByteArray> kBusyRead = {"ATE1\r",    "ATS203?\r", "ATS204?\r",
                                     "ATS205?\r", "ATS206?\r", "ATS207?\r"};
// The simulated modem's factory values of S203 to S207, echoes and answers run together.
const QByteArray kBusyAnswers = "ATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK";
const QByteArray kWriteError = "TVaModem: error writing to comm.";

// The hive: the tuner's store with the given values (none when null) and COM`kCom` mapped.
QByteArray Hive(const QByteArray& path, const QByteArray& port, const QString& device) {
  QByteArray store = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n";
  if (!path.isNull()) store += "\"path\"=\"" + path + "\"\n";
  if (!port.isNull()) store += "\"port\"=\"" + port + "\"\n";
  return "REGEDIT4\n\n" + store + "\n" + test_support::HiveMappingCom(kCom, device);
}

QByteArray Joined(const QList<QByteArray>& commands) {
  QByteArray all;
  for (const QByteArray& command : commands) all += command;
  return all;
}

// Another program holding the device: a child process that opens and locks it and keeps it until
// told to let go.
class Holder {
 public:
  explicit Holder(const QString& device) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    const QByteArray path = QFile::encodeName(device);
    pid_t pid = ::fork();
    if (pid == 0) {
      // Only async-signal-safe calls from here: the parent has threads.
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
      (void)!::write(ready[1], &held, 1);
      char byte;
      (void)!::read(release[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    pid_ = pid;
    char held = '0';
    held_ = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == '1';
    ::close(ready[0]);
  }
  ~Holder() { Release(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace

class TestCommandSession : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::ModemSim> sim_;
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::RecordingSessionObserver> observer_;
  std::unique_ptr<tuner::CommandSession> session_;
  QList<test_support::ParserRun> runs_;

  // The simulated modem with `args`, the store naming a modem on COM3 mapped to it, and a session
  // whose read kinds record what they are handed and end their requests.
  bool Start(const QStringList& args = {}, const QByteArray& path = kModemPath,
             const QByteArray& port = QByteArray::number(kCom)) {
    sim_ = std::make_unique<test_support::ModemSim>(args);
    if (!sim_->Started()) return false;
    hive_->Write(Hive(path, port, sim_->DevicePath()));
    session_ = std::make_unique<tuner::CommandSession>(*observer_);
    test_support::RecordEveryRead(*session_, runs_);
    return true;
  }

  void Send(const QList<QByteArray>& commands) {
    for (const QByteArray& command : commands) session_->SendCommand(command);
  }

  // The busy-signal group's parser as far as the session goes: the five values after their
  // echoes, then the end of the request.
  void SetBusyParser() {
    session_->SetParser(
        tuner::Describe(tuner::SettingGroup::kBusySignal).read, [this](const QByteArray&) {
          for (const char* echo : {"ATS203?", "ATS204?", "ATS205?", "ATS206?", "ATS207?"})
            session_->ValueAfterEcho(echo);
          session_->EndRequest();
        });
  }

 private slots:
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    observer_ = std::make_unique<test_support::RecordingSessionObserver>();
    runs_.clear();
  }
  void cleanup() {
    // The port closes before its peer goes.
    session_.reset();
    sim_.reset();
    observer_.reset();
    hive_.reset();
  }

  // A read at the real pace; the parser of the kind runs once, with echoes and answers run
  // together, and ends the request. Run repeatedly, this shows that the parser always sees the
  // answer to the last command.
  void Read_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("buffer");
    QTest::newRow("echo on") << QStringList{} << "ATE1OK" + kBusyAnswers;
    QTest::newRow("echo off before the read") << QStringList{"--echo-off"} << "OK" + kBusyAnswers;
    QTest::newRow("noise before every answer")
        << QStringList{"--noise"}
        << QByteArray(
               "ATE1#@!garbageOKATS203?#@!garbage040OKATS204?#@!garbage070OKATS205?"
               "#@!garbage030OKATS206?#@!garbage045OKATS207?#@!garbage004OK");
  }
  void Read() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, buffer);
    QVERIFY(Start(args));
    session_->BeginRequest(tuner::request::kBusySignal);
    QElapsedTimer sending;
    sending.start();
    Send(kBusyRead);
    QVERIFY2(sending.elapsed() >= 45 * 50, "faster than 50 ms per character");
    QCOMPARE(session_->Modem().CharDelay(), 50);
    QVERIFY(session_->Buffer().isEmpty());  // nothing is handled while sending

    QTRY_COMPARE_WITH_TIMEOUT(runs_.size(), 1, kEventTimeoutMs);
    QCOMPARE(runs_[0].kind, tuner::request::kBusySignal);
    QCOMPARE(runs_[0].buffer, buffer);
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
    QVERIFY(session_->Buffer().isEmpty());
    QCOMPARE(sim_->Transcript(), Joined(kBusyRead));
    QTest::qWait(200);
    QCOMPARE(runs_.size(), 1);
    QVERIFY(observer_->Silent());
  }

  // Every read has one sequence: the request begun, echo on, then its queries in order.
  void BeginRead() {
    QVERIFY(Start());
    session_->SetRequestKind(tuner::request::kBusySignal);
    session_->OnReceived("left over");
    session_->BeginRead(tuner::request::kTransmitLevel, {"ATS10?", "ATS91?"});
    QCOMPARE(session_->RequestKind(), tuner::request::kTransmitLevel);
    QTRY_COMPARE_WITH_TIMEOUT(runs_.size(), 1, kEventTimeoutMs);
    QCOMPARE(runs_[0].kind, tuner::request::kTransmitLevel);
    QCOMPARE(runs_[0].buffer, QByteArray("ATE1OKATS10?014OKATS91?010OK"));
    QCOMPARE(sim_->Transcript(), QByteArray("ATE1\rATS10?\rATS91?\r"));
  }

  // A parser's conversion error raised while a port event is handled reaches the observer;
  // kind and buffer stay.
  void ParserErrorReachesTheErrorBox() {
    QVERIFY(Start({"--lacks", "S205"}));
    SetBusyParser();
    session_->BeginRequest(tuner::request::kBusySignal);
    Send(kBusyRead);
    QTRY_COMPARE_WITH_TIMEOUT(observer_->errors, QStringList{"'ERR' is not a valid integer value"},
                              kEventTimeoutMs);
    QCOMPARE(session_->RequestKind(), tuner::request::kBusySignal);
    QVERIFY(session_->Buffer().startsWith("ATE1OKATS203?040OKATS204?070OKATS205?ERROR"));
  }

  // The second read clears what the first left; only its parser runs.
  void SecondReadReplacesTheFirst() {
    QVERIFY(Start());
    session_->BeginRequest(tuner::request::kBusySignal);
    Send({"ATE1\r"});
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), QByteArray("ATE1OK"), kEventTimeoutMs);

    session_->BeginRequest(tuner::request::kTransmitLevel);
    QCOMPARE(session_->RequestKind(), tuner::request::kTransmitLevel);
    QVERIFY(session_->Buffer().isEmpty());
    Send({"ATE1\r", "ATS10?\r", "ATS91?\r"});
    QTRY_COMPARE_WITH_TIMEOUT(runs_.size(), 1, kEventTimeoutMs);
    QCOMPARE(runs_[0].kind, tuner::request::kTransmitLevel);
    QCOMPARE(runs_[0].buffer, QByteArray("ATE1OKATS10?014OKATS91?010OK"));
  }

  // A write replaces a pending read, leaves its echoes in the buffer and parses nothing.
  void WriteLeavesItsEchoes() {
    QVERIFY(Start({}, QByteArray()));  // a write does not need the modem's path
    session_->SetRequestKind(tuner::request::kTransmitLevel);
    session_->OnReceived("left over");
    QElapsedTimer sending;
    sending.start();
    session_->SendAndStore("ATS91=13");
    QVERIFY2(sending.elapsed() >= 20 * 50, "faster than 50 ms per character");
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), QByteArray("ATS91=13OKat&w&w0&w1OK"),
                              kEventTimeoutMs);
    QCOMPARE(sim_->Transcript(), QByteArray("ATS91=13\rat&w&w0&w1\r"));
    QTest::qWait(200);
    QVERIFY(runs_.isEmpty());
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
    QCOMPARE(observer_->no_modem_stored, 0);
  }

  // Answers that come after the last transmit-empty event are kept but not parsed, until the
  // next operation discards them.
  void LateAnswerIsNotParsed() {
    QVERIFY(Start({"--delay-ms", "1000"}));
    session_->BeginRequest(tuner::request::kTransmitLevel);
    Send({"ATE1\r", "ATS10?\r"});
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), QByteArray("ATE1OKATS10?014OK"), kEventTimeoutMs);
    QTest::qWait(200);
    QVERIFY(runs_.isEmpty());
    QCOMPARE(session_->RequestKind(), tuner::request::kTransmitLevel);

    session_->BeginRequest(tuner::request::kBusySignal);
    QVERIFY(session_->Buffer().isEmpty());
  }

  // The rest of a slow answer arrives while the window shows the dispatcher's error in a box (with
  // its own event loop): it is read as soon as the box is closed, into the buffer of the request
  // it answers, and does not wait for more bytes to come (which would put it at the head of the
  // next operation's buffer).
  void AnswerArrivingWhileAnErrorBoxIsOpen() {
    observer_->error_shown_ms = 2000;
    // Answers come a second late: when the operation returns, half of them are in.
    QVERIFY(Start({"--delay-ms", "1000"}));
    SetBusyParser();
    session_->BeginRequest(tuner::request::kBusySignal);
    Send(kBusyRead);
    QTRY_COMPARE_WITH_TIMEOUT(observer_->errors.size(), 1, kEventTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), "ATE1OK" + kBusyAnswers, kEventTimeoutMs);
    QCOMPARE(session_->RequestKind(), tuner::request::kBusySignal);
  }

  // The modem's device goes away (an adapter unplugged) after an answer: the port closes, the
  // next operation reports the device missing instead of failing to write, and once the device
  // is back it opens it again.
  void DeviceLostThenBack() {
    QVERIFY(Start());
    session_->BeginRequest(tuner::request::kBusySignal);
    Send({"ATE1\r"});
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), QByteArray("ATE1OK"), kEventTimeoutMs);

    sim_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!session_->Port().IsOpen(), kEventTimeoutMs);
    QCOMPARE(ErrorOf([&] { session_->BeginRequest(tuner::request::kTransmitLevel); }),
             QString("Invalid port number (COM%1)").arg(kCom));

    sim_ = std::make_unique<test_support::ModemSim>();
    QVERIFY(sim_->Started());
    hive_->Write(Hive(kModemPath, QByteArray::number(kCom), sim_->DevicePath()));
    session_->BeginRequest(tuner::request::kTransmitLevel);
    Send({"ATE1\r", "ATS10?\r", "ATS91?\r"});
    QTRY_COMPARE_WITH_TIMEOUT(runs_.size(), 1, kEventTimeoutMs);
    QCOMPARE(runs_[0].buffer, QByteArray("ATE1OKATS10?014OKATS91?010OK"));
    QVERIFY(observer_->Silent());
  }

  // A UART whose CTS drops with the last character in its queue: the write went through, only
  // the wait for it to leave runs out. The operation ends with the write error, and the answers
  // that came meanwhile, though past the threshold, are not parsed for it afterwards.
  void DrainStallEndsTheOperation() {
    QVERIFY(Start());
    const int last = static_cast<int>(Joined(kBusyRead).size());
    int written = 0;
    session_->Port().SetDrainWait([&](int fd, platform::serial::tty::Clock::time_point deadline) {
      if (++written < last) return platform::serial::tty::WaitDrained(fd, deadline);
      std::this_thread::sleep_until(deadline);
      return false;
    });
    QCOMPARE(ErrorOf([&] {
               session_->BeginRequest(tuner::request::kBusySignal);
               Send(kBusyRead);
             }),
             QString::fromLatin1(kWriteError));
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), "ATE1OK" + kBusyAnswers, kEventTimeoutMs);
    QTest::qWait(200);
    QVERIFY(runs_.isEmpty());
    QCOMPARE(session_->RequestKind(), tuner::request::kBusySignal);
  }

  // CTS held low: the character that cannot leave ends the operation; nothing after it is sent,
  // and kind and buffer are as the operation had left them.
  void WriteError_data() {
    QTest::addColumn<int>("received");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("transcript");
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::newRow("second character of a read")
        << 1 << false << QByteArray("A") << tuner::request::kBusySignal;
    QTest::newRow("inside the second command of a read")
        << 7 << false << QByteArray("ATE1\rAT") << tuner::request::kBusySignal;
    QTest::newRow("profile-store command of a write")
        << 9 << true << QByteArray("ATS91=13\r") << tuner::request::kNone;
  }
  void WriteError() {
    QFETCH(int, received);
    QFETCH(bool, write);
    QFETCH(QByteArray, transcript);
    QFETCH(tuner::request::Kind, kind);
    QVERIFY(Start({"--cts-low-after", QString::number(received)}));
    const QString error = ErrorOf([&] {
      if (write) {
        session_->SendAndStore("ATS91=13");
      } else {
        session_->BeginRequest(tuner::request::kBusySignal);
        Send(kBusyRead);
      }
    });
    QCOMPARE(error, QString::fromLatin1(kWriteError));
    QCOMPARE(session_->RequestKind(), kind);
    QVERIFY(session_->Buffer().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(sim_->Transcript(), transcript, kEventTimeoutMs);
    QTest::qWait(200);
    QCOMPARE(sim_->Transcript(), transcript);
    QVERIFY(runs_.isEmpty());
  }

  // Result-code lines that the modem sends reach the event log; the simulated modem sends them as
  // its ATI3 answer.
  void ResultCodesReachTheEventLog_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("line");
    QTest::newRow("no dial tone") << "NO DIALTONE"
                                  << "No dialtone";
    QTest::newRow("voice") << "VOICE"
                           << "Voice line";
    QTest::newRow("connect") << "CONNECT 33600/ARQ"
                             << "Connect: CONNECT 33600/ARQ";
    QTest::newRow("no carrier") << "NO CARRIER"
                                << "No Carrier.";
  }
  void ResultCodesReachTheEventLog() {
    QFETCH(QString, answer);
    QFETCH(QString, line);
    QVERIFY(Start({"--ati3", answer}));
    session_->BeginRequest(tuner::request::kIdentification);
    Send({"ATE1\r", "ATI3\r"});
    QTRY_COMPARE_WITH_TIMEOUT(observer_->result_lines.join(u'\n'), line, kEventTimeoutMs);
  }

  // Opening fails before anything changes: kind and buffer stay, the port stays closed.
  void OpenErrors_data() {
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("error");
    QTest::newRow("port not a number")
        << QByteArray("abc") << false << "'abc' is not a valid integer value";
    QTest::newRow("port with a blank")
        << QByteArray(" 3") << false << "' 3' is not a valid integer value";
    QTest::newRow("port not a number, write")
        << QByteArray("3a") << true << "'3a' is not a valid integer value";
    QTest::newRow("port 0") << QByteArray("0") << false << "Invalid port number (COM0)";
    QTest::newRow("port 0, write") << QByteArray("0") << true << "Invalid port number (COM0)";
    QTest::newRow("negative port") << QByteArray("-1") << false << "Invalid port number (COM-1)";
    QTest::newRow("port 19") << QByteArray("19") << false << "Invalid port number (COM19)";
    QTest::newRow("mapped device missing")
        << QByteArray::number(kCom) << false << QString("Invalid port number (COM%1)").arg(kCom);
  }
  void OpenErrors() {
    QFETCH(QByteArray, port);
    QFETCH(bool, write);
    QFETCH(QString, error);
    // COM19 is not mapped: it is /dev/ttyS18, which must not exist here.
    if (port == "19" && QFile::exists(QStringLiteral("/dev/ttyS18")))
      QSKIP("this machine has /dev/ttyS18");
    hive_->Write(Hive(kModemPath, port, hive_->Folder() + QStringLiteral("/no-such-device")));
    session_ = std::make_unique<tuner::CommandSession>(*observer_);
    session_->SetRequestKind(tuner::request::kToneDialing);
    session_->OnReceived("left over");
    QCOMPARE(ErrorOf([&] {
               if (write)
                 session_->SendAndStore("ATS91=13");
               else
                 session_->BeginRequest(tuner::request::kBusySignal);
             }),
             error);
    QVERIFY(!session_->Port().IsOpen());
    QCOMPARE(session_->RequestKind(), tuner::request::kToneDialing);
    QCOMPARE(session_->Buffer(), QByteArray("left over"));
    QCOMPARE(observer_->no_modem_stored, 0);
  }

  // Another program holds the device: it cannot be had until that program lets go.
  void PortHeldByAnotherProgram() {
    QVERIFY(Start({"--keep-running"}));
    Holder holder(sim_->DevicePath());
    QVERIFY(holder.Held());
    QCOMPARE(ErrorOf([&] { session_->BeginRequest(tuner::request::kBusySignal); }),
             QString("Can't open device COM%1").arg(kCom));
    QVERIFY(!session_->Port().IsOpen());
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);

    holder.Release();
    session_->BeginRequest(tuner::request::kBusySignal);
    QVERIFY(session_->Port().IsOpen());
  }

  // A hand-edited port number while the port is open: refused, the port stays open with its own
  // number and the pending request is untouched.
  void AnotherPortNumberWhileOpen() {
    QVERIFY(Start());
    session_->BeginRequest(tuner::request::kBusySignal);
    Send({"ATE1\r"});
    QTRY_COMPARE_WITH_TIMEOUT(session_->Buffer(), QByteArray("ATE1OK"), kEventTimeoutMs);

    hive_->Write(Hive(kModemPath, "4", sim_->DevicePath()));
    QCOMPARE(ErrorOf([&] { session_->BeginRequest(tuner::request::kTransmitLevel); }),
             QStringLiteral("Can't perform this operation while port is open"));
    QVERIFY(session_->Port().IsOpen());
    QCOMPARE(session_->Port().PortNumber(), kCom);
    QCOMPARE(session_->RequestKind(), tuner::request::kBusySignal);
    QCOMPARE(session_->Buffer(), QByteArray("ATE1OK"));

    hive_->Write(Hive(kModemPath, QByteArray::number(kCom), sim_->DevicePath()));
    session_->BeginRequest(tuner::request::kTransmitLevel);
    QCOMPARE(session_->RequestKind(), tuner::request::kTransmitLevel);
  }

  // A store without path or port hides the main window; without a port the operation then stops
  // at the conversion, while a missing path alone lets it go on.
  void MissingStoreValuesHideTheWindow_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("error");
    const QByteArray com = QByteArray::number(kCom);
    const QString empty_port = QStringLiteral("'' is not a valid integer value");
    QTest::newRow("both stored") << kModemPath << com << false << false << QString();
    QTest::newRow("path missing") << QByteArray() << com << false << true << QString();
    QTest::newRow("path empty") << QByteArray("") << com << false << true << QString();
    QTest::newRow("port missing") << kModemPath << QByteArray() << false << true << empty_port;
    QTest::newRow("both missing") << QByteArray() << QByteArray() << false << true << empty_port;
    QTest::newRow("write, path missing") << QByteArray() << com << true << false << QString();
    QTest::newRow("write, port missing")
        << kModemPath << QByteArray() << true << true << empty_port;
  }
  void MissingStoreValuesHideTheWindow() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, port);
    QFETCH(bool, write);
    QFETCH(bool, hidden);
    QFETCH(QString, error);
    QVERIFY(Start({}, path, port));
    QCOMPARE(ErrorOf([&] {
               if (write)
                 session_->SendAndStore("ATS91=13");
               else
                 session_->BeginRequest(tuner::request::kBusySignal);
             }),
             error);
    QCOMPARE(observer_->no_modem_stored > 0, hidden);
    QCOMPARE(session_->Port().IsOpen(), error.isEmpty());
  }
};

QTEST_MAIN(TestCommandSession)
#include "test_command_session.moc"
