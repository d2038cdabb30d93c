// ctest label: e2e
// The simulated modem, driven over its pseudo-terminal as a program on the other end would.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "product_config.h"
#include "tests/support/modemsim_process.h"

using test_support::ModemSim;

namespace {

// The other end of the line: the slave device, opened as the tuner opens its port.
class Peer {
 public:
  // Without O_NONBLOCK, a read with nothing waiting and a write to a stalled line would both block
  // the test. O_NOCTTY keeps the device from becoming the controlling terminal of the test.
  explicit Peer(const QString& device)
      : fd_(::open(QFile::encodeName(device).constData(),
                   O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
  ~Peer() { Close(); }
  // A copy would close the same descriptor a second time.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the descriptor as gone, so that the destructor does nothing after an explicit close.
    fd_ = -1;
  }

  bool Send(const QByteArray& bytes) {
    // A short write counts as a failure, like an error. Success means that the terminal took the
    // bytes, not that the simulator has read them, so tests that need the latter poll the
    // transcript.
    return ::write(fd_, bytes.constData(), bytes.size()) == bytes.size();
  }
  // Everything received so far, reading what waits now.
  QByteArray Received() {
    char buffer[1024];
    // The loop ends when nothing is left to read or on an error. Bytes are added to those of
    // earlier calls, so a test can call this repeatedly until a whole answer is there.
    ssize_t count;
    while ((count = ::read(fd_, buffer, sizeof buffer)) > 0) received_.append(buffer, count);
    return received_;
  }
  bool Readable(int timeout_ms) const { return Poll(POLLIN, timeout_ms); }
  bool Writable(int timeout_ms) const { return Poll(POLLOUT, timeout_ms); }
  int fd() const { return fd_; }

 private:
  bool Poll(short events, int timeout_ms) const {
    pollfd p{fd_, events, 0};
    // poll also returns 1 for a hang-up or an error that was not asked for; the mask keeps those
    // from passing as readable or writable.
    return ::poll(&p, 1, timeout_ms) == 1 && (p.revents & events);
  }

  int fd_;
  QByteArray received_;
};

// What the tuner's response buffer keeps of it: everything but CR and LF.
QByteArray WithoutLineEnds(QByteArray bytes) {
  // "ATS7?\r\r\n050\r\n\r\nOK\r\n" becomes "ATS7?050OK", the form of most expected values below.
  bytes.replace('\r', QByteArray());
  bytes.replace('\n', QByteArray());
  return bytes;
}

}  // namespace

// Each test starts a simulator, and all but the command line test then open its device and talk to
// it as a peer. Answers come from another process at a time of its own, so they are awaited with
// QTRY_COMPARE, which compares again until the values agree or its time is up. A slot whose name
// ends in _data supplies the rows for the slot of the same name, and the columns must be fetched
// there with the same names and types.
class TestModemsim : public QObject {
  Q_OBJECT

 private slots:
  void Conversation_data();
  void Conversation();
  void AnswersAreFramedByCrLf_data();
  void AnswersAreFramedByCrLf();
  void ProfileFileCarriesStoredProfilesToTheNextRun();
  void NoAnswerSendsNothing();
  void DelayHoldsBackEchoAndAnswer();
  void CtsLowStallsThePeersWrites();
  void Ending_data();
  void Ending();
  void LinkPointsToTheDeviceWhileRunning();
  void CommandLine_data();
  void CommandLine();
};

// Each row is sent in a single write, and the expected text is the echo of each line followed by
// its answer. Register values come as three digits, so 40 reads 040. Every row has a new simulator
// with a new profile file, so nothing stored by one row is seen by the next.
void TestModemsim::Conversation_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QByteArray>("sent");
  QTest::addColumn<QByteArray>("expected");  // CR and LF left out

  QTest::newRow("echo and a register query")
      << QStringList() << QByteArray("ATE1\rATS203?\r") << QByteArray("ATE1OKATS203?040OK");
  QTest::newRow("busy cadence read as the tuner sends it")
      << QStringList() << QByteArray("ATE1\rATS203?\rATS204?\rATS205?\rATS206?\rATS207?\r")
      << QByteArray("ATE1OKATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK");
  // Three queries in one line give three values, 041, 071 and 031, but a single OK.
  QTest::newRow("several assignments in one line")
      << QStringList() << QByteArray("ATS203=41S204=71S205=31\rATS203?S204?S205?\r")
      << QByteArray("ATS203=41S204=71S205=31OKATS203?S204?S205?041071031OK");
  // The 1 set after the store changes only the live register, so Z brings back 60. The echo keeps
  // the lower case as sent.
  QTest::newRow("lower case store, then Z restores it")
      << QStringList() << QByteArray("ats7=60\rat&w&w0&w1\rats7=1\ratz\rats7?\r")
      << QByteArray("ats7=60OKat&w&w0&w1OKats7=1OKatzOKats7?060OK");
  // Profile 1 holds 61 and profile 0 holds 62. Z1 must give 061 although 62 was stored later, and
  // the plain Z then gives 062.
  QTest::newRow("Z and Z1 restore their own profiles")
      << QStringList() << QByteArray("ATS7=61&W1\rATS7=62&W\rATZ1\rATS7?\rATZ\rATS7?\r")
      << QByteArray("ATS7=61&W1OKATS7=62&WOKATZ1OKATS7?061OKATZOKATS7?062OK");
  // 20 is stored and the factory value is 10. The last Z still finds 20, so &F must leave the
  // stored profile alone.
  QTest::newRow("&F restores the factory value, not the stored one")
      << QStringList() << QByteArray("ATS91=20&W\rAT&F\rATS91?\rATZ\rATS91?\r")
      << QByteArray("ATS91=20&WOKAT&FOKATS91?010OKATZOKATS91?020OK");
  QTest::newRow("+MS? reports the settings")
      << QStringList() << QByteArray("AT+MS?\r")
      << QByteArray("AT+MS?+MS: V90,1,300,28800,300,56000OK");
  // The second line has two empty fields, which keep V34 and 0, and sets the third to 2400. The
  // semicolon ends the +MS command, so S7? still runs in the same line.
  QTest::newRow("+MS= keeps the fields it leaves out")
      << QStringList() << QByteArray("AT+MS=v34,0\rAT+MS=,,2400;S7?\rAT+MS?\r")
      << QByteArray("AT+MS=v34,0OKAT+MS=,,2400;S7?050OKAT+MS?+MS: V34,0,2400,28800,300,56000OK");
  // The first line fails on its second field, the other on a seventh field. Both begin with V92,
  // so a change made before the error was noticed would show in the report, which must still say
  // V90.
  QTest::newRow("+MS= with a bad field changes nothing")
      << QStringList() << QByteArray("AT+MS=V92,2\rAT+MS=V92,1,300,28800,300,56000,9\rAT+MS?\r")
      << QByteArray(
             "AT+MS=V92,2ERRORAT+MS=V92,1,300,28800,300,56000,9ERRORAT+MS?+MS: "
             "V90,1,300,28800,300,56000OK");
  // S7=5 stands before the error and stays in force, hence 005; S8=9 stands after it and is not
  // run, so S8 still reads 002.
  QTest::newRow("an ERROR skips the rest of the line")
      << QStringList() << QByteArray("ATS7=5S999=1S8=9\rATS7?S8?\r")
      << QByteArray("ATS7=5S999=1S8=9ERRORATS7?S8?005002OK");
  // The query at the end shows that none of the three refused commands touched the register: it
  // still reads 050.
  QTest::newRow("assignments out of range or without a value")
      << QStringList() << QByteArray("ATS7=256\rATS7=\rATS7\rATS7?\r")
      << QByteArray("ATS7=256ERRORATS7=ERRORATS7ERRORATS7?050OK");
  QTest::newRow("unknown commands") << QStringList() << QByteArray("AT#\rAT&X\rATI5\rATE2\r")
                                    << QByteArray("AT#ERRORAT&XERRORATI5ERRORATE2ERROR");
  QTest::newRow("base build lacks the busy cadence")
      << QStringList{"--firmware", "2200"} << QByteArray("ATS203?\rATS91?\r")
      << QByteArray("ATS203?ERRORATS91?010OK");
  // The answer 005000 is two values, 005 of S216 and 000 of S17.
  QTest::newRow("first release has S17 instead of S218")
      << QStringList{"--firmware", "or1"} << QByteArray("ATS218?\rATS216?S17?\r")
      << QByteArray("ATS218?ERRORATS216?S17?005000OK");
  QTest::newRow("early beta lacks S215")
      << QStringList{"--firmware", "11b"} << QByteArray("ATS215?\rATS218?\r")
      << QByteArray("ATS215?ERRORATS218?003OK");
  // The value of S204 has already been given when S205 fails, so 070 stays and ERROR takes the
  // place of OK.
  QTest::newRow("--lacks makes a register answer ERROR")
      << QStringList{"--lacks", "S205"} << QByteArray("ATS204?S205?\r")
      << QByteArray("ATS204?S205?070ERROR");
  QTest::newRow("--error-register refuses assignments too")
      << QStringList{"--error-register", "91"} << QByteArray("ATS91=3\rATS11?\r")
      << QByteArray("ATS91=3ERRORATS11?095OK");
  // S11 gives 095, then S91 gives its text 01 as it is, not filled up to three digits. After that
  // neither the second S11?, nor an OK, nor even the echo of the next line may come.
  QTest::newRow("--answer-register: its text, then silence")
      << QStringList{"--answer-register", "S91=01"} << QByteArray("ATS11?S91?S11?\rATS11?\r")
      << QByteArray("ATS11?S91?S11?09501");
  QTest::newRow("--answer-register of a sign")
      << QStringList{"--answer-register", "210=-01"} << QByteArray("ATS210?\r")
      << QByteArray("ATS210?-01");
  QTest::newRow("ATI3 of the default build")
      << QStringList() << QByteArray("ATE1\rATI3\r")
      << QByteArray("ATE1OKATI3ACF3 pilot ver. 33a--V90_P21_FSHOK");
  QTest::newRow("ATI3 of the second official release")
      << QStringList{"--firmware", "OR2"} << QByteArray("ATI3\r")
      << QByteArray("ATI3Dashrel@56 k Xandor Edition OR2 --V92_P21_FSHOK");
  QTest::newRow("--ati3 overrides the text")
      << QStringList{"--firmware", "11b", "--ati3", "Unknown modem 1.0"} << QByteArray("ATI3\r")
      << QByteArray("ATI3Unknown modem 1.0OK");
  // The second half reads as the echo ATI0 followed by 56000, not as a number 056000.
  QTest::newRow("ATI and ATI0 give a number")
      << QStringList() << QByteArray("ATI\rATI0\r") << QByteArray("ATI56000OKATI056000OK");
  // 040OK answers the unechoed query and the next OK answers ATE1, itself not echoed; only the
  // third line is.
  QTest::newRow("--echo-off until ATE1")
      << QStringList{"--echo-off"} << QByteArray("ATS203?\rATE1\rATS203?\r")
      << QByteArray("040OKOKATS203?040OK");
  QTest::newRow("ATE0 is echoed itself, then echo stops")
      << QStringList() << QByteArray("ATE0\rATS7?\r") << QByteArray("ATE0OK050OK");
  // The noise comes once for each line, before the value, and not again before the OK.
  QTest::newRow("--noise comes before each answer")
      << QStringList{"--noise"} << QByteArray("ATS7?\rAT\r")
      << QByteArray("ATS7?#@!garbage050OKAT#@!garbageOK");
  QTest::newRow("--noise-only answers noise alone, no echo or result code")
      << QStringList{"--noise-only"} << QByteArray("AT\rATI3\r")
      << QByteArray("#@!garbage#@!garbage");
  // S7=60 stands before the D and is carried out, as the 060 of the next line shows.
  QTest::newRow("dialling finds no line: NO DIALTONE after the commands before the number")
      << QStringList() << QByteArray("ATS7=60DT5551234\rATS7?\r")
      << QByteArray("ATS7=60DT5551234NO DIALTONEATS7?060OK");
  // The input holds four lines, one of them empty. All are echoed, but only the last is answered.
  QTest::newRow("lines not starting with AT get no answer")
      << QStringList() << QByteArray("hello\rA\r\rAT\r") << QByteArray("helloAATOK");
  // The lengths are given because a literal with a NUL in it would otherwise be cut there: 8 bytes
  // are sent and 11 expected. The echoed LF is missing from the expected text since
  // WithoutLineEnds drops it.
  QTest::newRow("NUL and LF are echoed but not part of the line")
      << QStringList() << QByteArray("AT\0S7?\n\r", 8) << QByteArray("AT\0S7?050OK", 11);
  QTest::newRow("blanks between commands are ignored")
      << QStringList() << QByteArray("AT S7 ? S8?\r") << QByteArray("AT S7 ? S8?050002OK");
  const QByteArray overlong = "AT" + QByteArray(300, 'E');  // would switch echo off if run
  // The echo of the ATS7? that follows is the sign that the 302 characters were not carried out.
  QTest::newRow("an overlong line answers ERROR and is not run")
      << QStringList() << overlong + "\rATS7?\r" << overlong + "ERRORATS7?050OK";
}

void TestModemsim::Conversation() {
  QFETCH(QStringList, args);
  QFETCH(QByteArray, sent);
  QFETCH(QByteArray, expected);

  ModemSim sim(args);
  QVERIFY2(sim.Started(), sim.ErrorOutput().constData());
  Peer peer(sim.DevicePath());
  QVERIFY(peer.IsOpen());
  QVERIFY(peer.Send(sent));
  QTRY_COMPARE(WithoutLineEnds(peer.Received()), expected);
  // The transcript must hold the bytes exactly as sent, line ends and unanswered lines included.
  QTRY_COMPARE(sim.Transcript(), sent);
}

void TestModemsim::AnswersAreFramedByCrLf_data() {
  QTest::addColumn<QByteArray>("sent");
  QTest::addColumn<QByteArray>("expected");
  // The first CR is the echo of the one sent. The value and the result code each have a CR LF
  // before and after them, which makes two in a row between 040 and OK.
  QTest::newRow("register query") << QByteArray("ATS203?\r")
                                  << QByteArray("ATS203?\r\r\n040\r\n\r\nOK\r\n");
  QTest::newRow("error") << QByteArray("AT#\r") << QByteArray("AT#\r\r\nERROR\r\n");
  QTest::newRow("identification")
      << QByteArray("ATI3\r")
      << QByteArray("ATI3\r\r\nACF3 pilot ver. 33a--V90_P21_FSH\r\n\r\nOK\r\n");
}

void TestModemsim::AnswersAreFramedByCrLf() {
  QFETCH(QByteArray, sent);
  QFETCH(QByteArray, expected);
  ModemSim sim;
  QVERIFY(sim.Started());
  Peer peer(sim.DevicePath());
  QVERIFY(peer.Send(sent));
  QTRY_COMPARE(peer.Received(), expected);
}

void TestModemsim::ProfileFileCarriesStoredProfilesToTheNextRun() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("profiles.txt"));
  {
    // The block ends the first run before the second one starts. The peer, declared last, closes
    // first, and then the simulator is stopped.
    ModemSim first({}, path);
    QVERIFY(first.Started());
    Peer peer(first.DevicePath());
    // Profile 0 first gets S203=41; profile 1 then gets 41 and 71. The last &W stores into profile
    // 0 again, now with 71 and V92 as well.
    QVERIFY(peer.Send("ATS203=41&W0\rATS204=71&W1\rAT+MS=V92;&W\r"));
    QTRY_COMPARE(WithoutLineEnds(peer.Received()),
                 QByteArray("ATS203=41&W0OKATS204=71&W1OKAT+MS=V92;&WOK"));
  }
  // Saved by rename: the profile file alone, no temporary file left beside it.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"profiles.txt"});

  ModemSim second({}, path);
  QVERIFY2(second.Started(), second.ErrorOutput().constData());
  Peer peer(second.DevicePath());
  // No Z is sent before the first queries, so 041, 071 and V92 show that profile 0 is loaded at
  // the start.
  QVERIFY(peer.Send("ATS203?S204?\rAT+MS?\rATZ1\rATS204?\r"));
  QTRY_COMPARE(WithoutLineEnds(peer.Received()),
               QByteArray("ATS203?S204?041071OKAT+MS?+MS: V92,1,300,28800,300,56000OK"
                          "ATZ1OKATS204?071OK"));
}

void TestModemsim::NoAnswerSendsNothing() {
  ModemSim sim({"--no-answer"});
  QVERIFY(sim.Started());
  Peer peer(sim.DevicePath());
  QVERIFY(peer.Send("ATE1\rATS7?\r"));
  // Waiting for the transcript first makes sure that both lines have been read; the silence after
  // it is then no mere lag.
  QTRY_COMPARE(sim.Transcript(), QByteArray("ATE1\rATS7?\r"));
  QVERIFY(!peer.Readable(200));
}

void TestModemsim::DelayHoldsBackEchoAndAnswer() {
  constexpr qint64 kDelayMs = 400;
  ModemSim sim({"--delay-ms", QString::number(kDelayMs)});
  QVERIFY(sim.Started());
  Peer peer(sim.DevicePath());
  QElapsedTimer timer;
  // Started before the sending, so the time measured cannot come out shorter than the simulator's
  // own delay.
  timer.start();
  QVERIFY(peer.Send("ATS7?\r"));
  // Waits 200 ms of the 400, which leaves room for a slow machine before the echo is due.
  QVERIFY(!peer.Readable(kDelayMs / 2));  // not even the echo yet
  QTRY_COMPARE(WithoutLineEnds(peer.Received()), QByteArray("ATS7?050OK"));
  QVERIFY2(timer.nsecsElapsed() >= kDelayMs * 1000000,
           qPrintable(QString::number(timer.elapsed())));
}

// On a pseudo-terminal, tcflow(TCOOFF) on the device side stops the peer's output at once: a
// non-blocking write fails with EAGAIN, poll reports no POLLOUT, and nothing gets through; the
// simulator's answers still arrive.
void TestModemsim::CtsLowStallsThePeersWrites() {
  // "ATS7?\r" is exactly 6 bytes, so the line stalls with the end of the first command.
  ModemSim sim({"--cts-low-after", "6"});
  QVERIFY(sim.Started());
  Peer peer(sim.DevicePath());
  // Shows that the line is free at first, so that the stall found later comes from the option.
  QVERIFY(peer.Writable(0));
  QVERIFY(peer.Send("ATS7?\r"));
  QTRY_COMPARE(WithoutLineEnds(peer.Received()), QByteArray("ATS7?050OK"));

  QVERIFY(!peer.Writable(200));
  // The last read in Received leaves EAGAIN behind when nothing more waits; cleared here, it
  // cannot pass for the error of the write.
  errno = 0;
  QCOMPARE(::write(peer.fd(), "A", 1), ssize_t(-1));
  QCOMPARE(errno, EAGAIN);
  // The refused "A" must not turn up on the other side.
  QCOMPARE(sim.Transcript(), QByteArray("ATS7?\r"));
}

void TestModemsim::Ending_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("peer_closes");
  // Looked at only when the peer closes the device, so its value in the first row has no effect.
  QTest::addColumn<bool>("ends_by_itself");
  QTest::newRow("SIGTERM while the peer holds the device") << QStringList() << false << false;
  QTest::newRow("the peer closes the device") << QStringList() << true << true;
  // The stalled line must not keep the simulator from noticing that its peer has gone.
  QTest::newRow("the peer closes after CTS went low")
      << QStringList{"--cts-low-after", "1"} << true << true;
  QTest::newRow("--keep-running serves the next peer")
      << QStringList{"--keep-running"} << true << false;
}

void TestModemsim::Ending() {
  QFETCH(QStringList, args);
  QFETCH(bool, peer_closes);
  QFETCH(bool, ends_by_itself);

  ModemSim sim(args);
  QVERIFY(sim.Started());
  {
    // The end of this block closes the device, which is the event that the later checks depend on.
    // The SIGTERM row returns from inside it, while the device is still open.
    Peer peer(sim.DevicePath());
    QVERIFY(peer.Send("AT\r"));
    QTRY_COMPARE(WithoutLineEnds(peer.Received()), QByteArray("ATOK"));
    if (!peer_closes) {
      QVERIFY(sim.Stop());
      return;
    }
  }
  if (ends_by_itself) {
    QVERIFY(sim.WaitForExit(5000));
    return;
  }
  // Opening the same path again and getting an answer shows that the simulator outlived its first
  // peer. Stop must then still report a clean end with status 0.
  Peer next(sim.DevicePath());
  QVERIFY(next.Send("AT\r"));
  QTRY_COMPARE(WithoutLineEnds(next.Received()), QByteArray("ATOK"));
  QVERIFY(sim.Stop());
}

void TestModemsim::LinkPointsToTheDeviceWhileRunning() {
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("modem"));
  QVERIFY(QFile::link(QStringLiteral("/nonexistent"), link));  // stale link of a killed run
  ModemSim sim({"--link", link});
  QVERIFY2(sim.Started(), sim.ErrorOutput().constData());
  // The link that was there before must have been replaced, not left in place or taken as a reason
  // to fail.
  QCOMPARE(QFileInfo(link).symLinkTarget(), sim.DevicePath());
  {
    Peer peer(link);
    QVERIFY(peer.Send("AT\r"));
    QTRY_COMPARE(WithoutLineEnds(peer.Received()), QByteArray("ATOK"));
  }
  // The peer closed the device at the end of the block, so the simulator ends by itself and has
  // the chance to remove its link.
  QVERIFY(sim.WaitForExit(5000));
  // Asks for the link itself: exists() follows links and would also be false for one left behind
  // that points to a device now gone.
  QVERIFY(!QFileInfo(link).isSymLink());
}

void TestModemsim::CommandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QByteArray>("profile");  // written to a profile file when not empty
  // The rows expect 0 for a request for information, 2 for wrong arguments and 1 for a profile
  // file that cannot be read.
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("says");  // on stdout or stderr

  QTest::newRow("--help names every option")
      << QStringList{"--help"} << QByteArray() << 0 << QByteArray("--cts-low-after N");
  QTest::newRow("--version names the release")
      << QStringList{"--version"} << QByteArray() << 0
      << QByteArray("modemsim ") + product::kVersion + "\n";
  // Only the beginning of the list of known names is compared, since the text need only occur
  // somewhere in the output.
  QTest::newRow("unknown firmware") << QStringList{"--firmware", "34b"} << QByteArray() << 2
                                    << QByteArray("unknown firmware '34b'; known: 11ab 12ab");
  QTest::newRow("delay that is not a number") << QStringList{"--delay-ms", "soon"} << QByteArray()
                                              << 2 << QByteArray("--delay-ms wants a number");
  QTest::newRow("option without its value")
      << QStringList{"--lacks"} << QByteArray() << 2 << QByteArray("--lacks wants a value");
  QTest::newRow("register answer without its text")
      << QStringList{"--answer-register", "S91"} << QByteArray() << 2
      << QByteArray("--answer-register wants N=TEXT, not 'S91'");
  QTest::newRow("unknown argument")
      << QStringList{"--fast"} << QByteArray() << 2 << QByteArray("unknown argument '--fast'");
  // The 2 in the message is the line number: S7=abc is the second line of the file. The option
  // that names the file is added by CommandLine.
  QTest::newRow("profile file it cannot read")
      << QStringList() << QByteArray("[profile0]\nS7=abc\n") << 1
      << QByteArray("profiles.txt:2: not a profile line: S7=abc");
}

void TestModemsim::CommandLine() {
  QFETCH(QStringList, args);
  QFETCH(QByteArray, profile);
  QFETCH(int, status);
  QFETCH(QByteArray, says);

  QTemporaryDir dir;
  if (!profile.isEmpty()) {
    QFile file(dir.filePath(QStringLiteral("profiles.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(profile);
    args << QStringLiteral("--profile-file") << file.fileName();
  }
  // Started directly and not through ModemSim, which adds options of its own and waits for a
  // device path that these runs are not meant to give.
  QProcess process;
  process.start(QStringLiteral(MODEMSIM_PATH), args);
  // A simulator that wrongly accepted its arguments would go on running, and the time limit turns
  // that into a failure.
  QVERIFY(process.waitForFinished(5000));
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), status);
  // The two streams are joined because a row names the text to look for but not where it is
  // written.
  const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
  QVERIFY2(output.contains(says), output.constData());
}

// The tests need an event loop and processes but no windows, so the main function without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestModemsim)
#include "test_modemsim.moc"
