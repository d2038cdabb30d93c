// The serial port against a pseudo-terminal: the test drives the modem's side (the master) and
// maps COM3 to the slave through the port map of a temporary hive.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>
#include <utility>

#include "platform/error.h"
#include "platform/serial/device_map.h"
#include "platform/serial/port.h"
#include "platform/serial/tty_io.h"
#include "tests/support/test_env.h"

using platform::serial::Event;
using platform::serial::Events;
using platform::serial::Port;

namespace {

constexpr int kCom = 3;

// A pseudo-terminal; the slave is what the port opens.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ != -1 && grantpt(master_) == 0 && unlockpt(master_) == 0)
      slave_path_ = QString::fromLocal8Bit(ptsname(master_));
  }
  ~Pty() { CloseMaster(); }
  bool Ok() const { return !slave_path_.isEmpty(); }
  QString SlavePath() const { return slave_path_; }
  int Master() const { return master_; }
  void CloseMaster() {
    if (master_ != -1) close(master_);
    master_ = -1;
  }
  void Send(const QByteArray& bytes) const {
    QCOMPARE(write(master_, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the port sent, up to `count` bytes, waiting at most a second.
  QByteArray Receive(int count) const {
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    while (got.size() < count && timer.elapsed() < 1000) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 50) != 1) continue;
      char chunk[256];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n > 0) got.append(chunk, n);
    }
    return got;
  }
  // A descriptor of the slave of its own (for tcflow and tcgetattr); opened before the port
  // takes the device, which TIOCEXCL would refuse to a user other than root.
  int OpenSlave() const {
    return open(slave_path_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  }

 private:
  int master_ = -1;
  QString slave_path_;
};

QByteArray PortMap(const QString& device, const QString& port = QStringLiteral("COM3")) {
  return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n\"" + device.toUtf8() +
         "\"=\"" + port.toUtf8() + "\"\n";
}

// Keeps the device locked from a child process until destroyed.
class LockingChild {
 public:
  explicit LockingChild(const QString& device) {
    const QByteArray path = device.toLocal8Bit();
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      const char ok = (fd != -1 && flock(fd, LOCK_EX | LOCK_NB) == 0) ? '1' : '0';
      (void)!write(ready[1], &ok, 1);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char ok = '0';
    locked_ = read(ready[0], &ok, 1) == 1 && ok == '1';
    close(ready[0]);
  }
  ~LockingChild() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool Locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

QString OpenError(Port& port) {
  try {
    port.Open();
  } catch (const platform::Error& e) {
    return e.Message();
  }
  return {};
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What a handler saw: each set, and the bytes it read in it.
struct Recorder {
  QList<Events> sets;
  QByteArray received;
  bool read = true;
  std::function<void(Events)> Handler(Port& port) {
    return [this, &port](Events set) {
      sets << set;
      if (read && set.testFlag(Event::kRxChar)) received += port.ReadAvailable();
    };
  }
};

}  // namespace

class TestSerial : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    pty_ = std::make_unique<Pty>();
    QVERIFY(pty_->Ok());
    hive_ = std::make_unique<test_support::TempHive>(PortMap(pty_->SlavePath()));
  }
  void cleanup() {
    hive_.reset();
    pty_.reset();
  }

  void deviceForPort_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("device");
    const QByteArray map = PortMap("/dev/pts/7");
    QTest::newRow("mapped") << map << 3 << "/dev/pts/7";
    QTest::newRow("mapped, other case") << PortMap("/dev/pts/7", "com3") << 3 << "/dev/pts/7";
    QTest::newRow("unmapped") << map << 5 << "/dev/ttyS4";
    QTest::newRow("no map key") << QByteArray("REGEDIT4\n") << 1 << "/dev/ttyS0";
    QTest::newRow("non-string value passed over")
        << QByteArray(
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
               "\"/dev/a\"=dword:00000003\n\"/dev/b\"=\"COM3\"\n")
        << 3 << "/dev/b";
    QTest::newRow("port 0") << map << 0 << "";
  }
  void deviceForPort() {
    QFETCH(QByteArray, hive);
    QFETCH(int, com);
    QFETCH(QString, device);
    hive_->Write(hive);
    QCOMPARE(platform::serial::DeviceForPort(com), device);
  }

  void openErrors_data() {
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("device");  // "pty", a path, or empty for unmapped
    QTest::addColumn<QString>("holder");  // "", "child" or "port"
    QTest::addColumn<QString>("message");
    QTest::newRow("mapped device missing") << kCom << "/nonexistent/tty"
                                           << ""
                                           << "Invalid port number (COM3)";
    QTest::newRow("unmapped, no such ttyS") << 200 << ""
                                            << ""
                                            << "Invalid port number (COM200)";
    QTest::newRow("port 0") << 0 << ""
                            << ""
                            << "Invalid port number (COM0)";
    QTest::newRow("held by another process") << kCom << "pty"
                                             << "child"
                                             << "Can't open device COM3";
    QTest::newRow("held by another port") << kCom << "pty"
                                          << "port"
                                          << "Can't open device COM3";
    // Never opened at all: the map may name anything.
    QTest::newRow("a regular file") << kCom << "file"
                                    << ""
                                    << "COM3: %1 — не последовательный порт";
    QTest::newRow("a FIFO") << kCom << "fifo"
                            << ""
                            << "COM3: %1 — не последовательный порт";
    QTest::newRow("a device that is no terminal") << kCom << "/dev/zero"
                                                  << ""
                                                  << "COM3: %1 — не последовательный порт";
  }
  void openErrors() {
    QFETCH(int, com);
    QFETCH(QString, device);
    QFETCH(QString, holder);
    QFETCH(QString, message);
    QTemporaryFile file;
    QVERIFY(file.open());
    if (device == "pty") device = pty_->SlavePath();
    if (device == "file") device = file.fileName();
    if (device == "fifo") {
      device = file.fileName() + ".fifo";
      QCOMPARE(::mkfifo(QFile::encodeName(device).constData(), 0600), 0);
    }
    const auto remove_fifo = qScopeGuard([&] {
      if (device.endsWith(".fifo")) QFile::remove(device);
    });
    hive_->Write(device.isEmpty() ? QByteArray("REGEDIT4\n") : PortMap(device));

    std::unique_ptr<LockingChild> child;
    Port other;
    if (holder == "child") {
      child = std::make_unique<LockingChild>(device);
      QVERIFY(child->Locked());
    } else if (holder == "port") {
      other.SetPortNumber(com);
      other.Open();
    }
    Port port;
    port.SetPortNumber(com);
    QCOMPARE(OpenError(port), message.contains("%1") ? message.arg(device) : message);
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.PortNumber(), com);
  }

  void otherNumberWhileOpen() {
    Port port;
    port.SetPortNumber(kCom);
    port.Open();
    try {
      port.SetPortNumber(4);
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), QString("Can't perform this operation while port is open"));
    }
    QVERIFY(port.IsOpen());
    QCOMPARE(port.PortNumber(), kCom);
    port.SetPortNumber(kCom);  // the same number is no change
    port.Close();
    port.SetPortNumber(4);
    QCOMPARE(port.PortNumber(), 4);
  }

  void settingsAppliedThenRestored() {
    const int slave = pty_->OpenSlave();
    QVERIFY(slave != -1);
    termios before{};
    QCOMPARE(tcgetattr(slave, &before), 0);
    Port port;
    port.SetPortNumber(kCom);
    for (int round = 0; round < 2; ++round) {  // a closed port opens again
      port.Open();
      termios open{};
      QCOMPARE(tcgetattr(slave, &open), 0);
      QCOMPARE(cfgetospeed(&open), speed_t(B115200));
      QCOMPARE(open.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t(CS8 | CRTSCTS));
      QCOMPARE(open.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
      QCOMPARE(open.c_oflag & OPOST, tcflag_t(0));
      port.Close();
      termios after{};
      QCOMPARE(tcgetattr(slave, &after), 0);
      QCOMPARE(after.c_cflag, before.c_cflag);
      QCOMPARE(after.c_iflag, before.c_iflag);
      QCOMPARE(after.c_oflag, before.c_oflag);
      QCOMPARE(after.c_lflag, before.c_lflag);
    }
    close(slave);
  }

  void roundTrip_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("answer as sent") << QByteArray("\r\nOK\r\n") << QByteArray("\r\nOK\r\n");
    QTest::newRow("NUL bytes dropped") << QByteArray("\0A\0B\0\0C", 7) << QByteArray("ABC");
  }
  void roundTrip() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, read);
    Port port;
    Recorder recorder;
    port.SetEventHandler(recorder.Handler(port));
    port.SetPortNumber(kCom);
    port.Open();
    for (char c : QByteArray("AT\r")) QVERIFY(port.WriteChar(c));
    QCOMPARE(pty_->Receive(3), QByteArray("AT\r"));
    pty_->Send(answer);
    QTRY_COMPARE(recorder.received, read);
  }

  // The window thread is busy (sending, then a pause) while the modem answers: the events of that
  // time come as one set, with every answer byte read before the transmit-empty is handled.
  void eventsMergedWhileWindowThreadBusy() {
    Port port;
    Recorder recorder;
    QByteArray read_before_tx_empty;
    port.SetEventHandler([&](Events set) {
      recorder.Handler(port)(set);
      if (set.testFlag(Event::kTxEmpty)) read_before_tx_empty = recorder.received;
    });
    port.SetPortNumber(kCom);
    port.Open();
    const QByteArray command("ATS203?\r");
    for (char c : command) QVERIFY(port.WriteChar(c));
    QCOMPARE(pty_->Receive(command.size()), command);
    const QByteArray answer("ATS203?\r\r\n025\r\n\r\nOK\r\n");
    pty_->Send(answer);
    QThread::msleep(300);  // the window thread handles nothing meanwhile

    QTRY_COMPARE(recorder.sets.size(), 1);
    QCOMPARE(recorder.sets.first(), Events(Event::kRxChar | Event::kTxEmpty));
    QCOMPARE(read_before_tx_empty, answer);
    QTest::qWait(100);
    QCOMPARE(recorder.sets.size(), 1);

    QVERIFY(port.WriteChar('A'));  // a later write is reported on its own
    QTRY_COMPARE(recorder.sets.size(), 2);
    QCOMPARE(recorder.sets.last(), Events(Event::kTxEmpty));
  }

  void writeFailsWhileOutputStopped() {
    const int slave = pty_->OpenSlave();
    QVERIFY(slave != -1);
    Port port;
    port.SetPortNumber(kCom);
    port.Open();
    QCOMPARE(tcflow(slave, TCOOFF), 0);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!port.WriteChar('A'));
    QVERIFY2(timer.elapsed() >= 950 && timer.elapsed() < 1500,
             qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(tcflow(slave, TCOON), 0);
    QVERIFY(port.WriteChar('B'));
    QCOMPARE(pty_->Receive(2), QByteArray("B"));
    port.Close();
    close(slave);
    QVERIFY(!port.WriteChar('C'));  // closed
  }

  void closeWithEventsPending_data() {
    QTest::addColumn<bool>("from_handler");
    QTest::newRow("set queued for the window thread") << false;
    QTest::newRow("closed by the handler") << true;
  }
  void closeWithEventsPending() {
    QFETCH(bool, from_handler);
    Port port;
    int calls = 0;
    port.SetEventHandler([&](Events) {
      ++calls;
      if (from_handler) port.Close();
    });
    port.SetPortNumber(kCom);
    port.Open();
    pty_->Send("OK\r\n");
    QVERIFY(port.WriteChar('A'));
    QThread::msleep(100);  // the event thread has handed a set over and waits for it
    QElapsedTimer timer;
    timer.start();
    if (!from_handler) port.Close();
    QTest::qWait(100);
    QVERIFY(!port.IsOpen());
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(calls, from_handler ? 1 : 0);
  }

  // Conditions that stay true must not make the event thread spin.
  void noBusyLoop_data() {
    QTest::addColumn<bool>("hang_up");
    QTest::addColumn<QList<Events>>("sets");
    QTest::newRow("peer hung up") << true << QList<Events>{Event::kLost};
    QTest::newRow("bytes left unread") << false << QList<Events>{Event::kRxChar, Event::kRxChar};
  }
  void noBusyLoop() {
    QFETCH(bool, hang_up);
    QFETCH(QList<Events>, sets);
    Port port;
    Recorder recorder;
    recorder.read = false;
    port.SetEventHandler(recorder.Handler(port));
    port.SetPortNumber(kCom);
    port.Open();
    if (hang_up) {
      pty_->CloseMaster();
    } else {
      pty_->Send("OK");
      QTRY_COMPARE(recorder.sets.size(), 1);
    }
    const double cpu_before = CpuSeconds();
    QTest::qWait(300);
    QVERIFY2(CpuSeconds() - cpu_before < 0.1, "the event thread spins");
    if (!hang_up) pty_->Send("more");  // new bytes are reported again
    QTRY_COMPARE(recorder.sets, sets);
    QCOMPARE(port.ReadAvailable(), QByteArray(hang_up ? "" : "OKmore"));
    port.Close();
  }

  // Bytes that arrive while the window thread handles a set (after its read, or while it shows a
  // box) come in the next set at once, not only when more bytes follow them.
  void bytesArrivingWhileASetIsHandled() {
    Port port;
    Recorder recorder;
    bool sent = false;
    port.SetEventHandler([&](Events set) {
      recorder.Handler(port)(set);
      if (std::exchange(sent, true)) return;
      pty_->Send("rest");
      QThread::msleep(100);  // the handler is still busy when they arrive
    });
    port.SetPortNumber(kCom);
    port.Open();
    pty_->Send("first");
    QTRY_COMPARE(recorder.received, QByteArray("firstrest"));
  }

  // The device goes away with a write's transmit-empty still to report: the port closes itself,
  // the loss comes once and without the transmit-empty, and the next Open() looks for the device
  // anew: missing, then back under the same COM number.
  void deviceLostClosesThePort() {
    // The map names the device by a link, as it names a USB adapter by its by-id link, and the
    // link goes with the device. The pseudo-terminal's own /dev/pts number is no proof of
    // absence: another process may be given it as soon as it is free.
    QTemporaryDir links;
    const QString link = links.filePath("ttyLost");
    QVERIFY(QFile::link(pty_->SlavePath(), link));
    hive_->Write(PortMap(link));
    Port port;
    Recorder recorder;
    port.SetEventHandler(recorder.Handler(port));
    port.SetPortNumber(kCom);
    port.Open();
    QVERIFY(port.WriteChar('A'));
    pty_->CloseMaster();
    QVERIFY(QFile::remove(link));
    QThread::msleep(100);  // drained output and hang-up wait for the same set
    QTRY_VERIFY(!port.IsOpen());
    QTest::qWait(100);
    QCOMPARE(recorder.sets, QList<Events>{Event::kLost});
    QVERIFY(!port.WriteChar('B'));
    QCOMPARE(OpenError(port), QString("Invalid port number (COM3)"));

    Pty back;
    QVERIFY(back.Ok());
    hive_->Write(PortMap(back.SlavePath()));
    port.Open();
    QVERIFY(port.WriteChar('C'));
    QCOMPARE(back.Receive(1), QByteArray("C"));
    QTRY_COMPARE(recorder.sets.size(), 2);
    QCOMPARE(recorder.sets.last(), Events(Event::kTxEmpty));
  }

  // CTS held low after the write itself went through (a UART's queue; a pseudo-terminal passes
  // every byte on at once): the character is given up, and no transmit-empty comes for it even
  // though the output drains later.
  void drainStallGivesTheCharacterUp() {
    Port port;
    Recorder recorder;
    port.SetEventHandler(recorder.Handler(port));
    port.SetPortNumber(kCom);
    port.Open();
    port.SetDrainWait([](int, platform::serial::tty::Clock::time_point) { return false; });
    QVERIFY(!port.WriteChar('A'));
    QTest::qWait(200);
    QVERIFY(recorder.sets.isEmpty());

    port.SetDrainWait(platform::serial::tty::WaitDrained);
    QVERIFY(port.WriteChar('B'));
    QTRY_COMPARE(recorder.sets, QList<Events>{Event::kTxEmpty});
  }

 private:
  std::unique_ptr<Pty> pty_;
  std::unique_ptr<test_support::TempHive> hive_;
};

QTEST_GUILESS_MAIN(TestSerial)
#include "test_serial.moc"
