// Which COM number a new port takes, and what keeps a port from being opened, told without
// opening it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "platform/devices/port_access.h"
#include "platform/devices/port_map.h"
#include "platform/posix/lock_holder.h"

using platform::devices::EntriesToAdd;
using platform::devices::PortMapEntry;
using platform::devices::PortState;
using platform::devices::SerialPort;

namespace {

// Checks COM numbering and the access checks without serial hardware. The numbering tests give
// EntriesToAdd hand-built maps and port lists and compare the additions, in order, as text. The
// access tests ask AccessState about a pseudo-terminal, temporary files and device nodes, and the
// advice tests compare the text the user sees. Each _data function holds the rows that Qt Test
// feeds to the function of the same name.
SerialPort Builtin(int n) {
  const QString device = QStringLiteral("/dev/ttyS%1").arg(n);
  return {device, device, platform::devices::kGenericPortDescription, n, {device}};
}

// The -1 says that the port is not built in, so no COM number follows from its name. Both names go
// into the list, because a map entry may use the stable link or the node.
SerialPort Adapter(const QString& stable, const QString& node) {
  return {node, stable, QStringLiteral("FTDI FT232R"), -1, {stable, node}};
}

// A terminal to stand in for a port: a pseudo-terminal's slave, open.
class Terminal {
 public:
  // The slave can be opened only after grantpt and unlockpt. If a step fails, slave_ stays -1, so
  // the tests check Handle() before they go on. O_NOCTTY keeps the pseudo-terminal from becoming
  // the controlling terminal of the test.
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    path_ = QString::fromLocal8Bit(::ptsname(master_));
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~Terminal() {
    ::close(slave_);
    ::close(master_);
  }
  QString Path() const { return path_; }
  // Owned by this object and closed with it: a test may lock it but must not close it.
  int Handle() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

// "device=COMn" for each entry.
QStringList Text(const std::vector<PortMapEntry>& entries) {
  QStringList lines;
  for (const PortMapEntry& entry : entries)
    lines << QStringLiteral("%1=COM%2").arg(entry.device).arg(entry.com);
  return lines;
}

// Both ends are included and each entry takes its own index: Taken(1, 18) fills COM1 to COM18.
std::vector<PortMapEntry> Taken(int from, int to) {
  std::vector<PortMapEntry> map;
  for (int n = from; n <= to; ++n) map.push_back({QStringLiteral("/dev/pts/%1").arg(n), n});
  return map;
}

}  // namespace

class TestDevicesPortMap : public QObject {
  Q_OBJECT

 private slots:
  void NewNumbers_data() {
    QTest::addColumn<std::vector<PortMapEntry>>("map");
    QTest::addColumn<std::vector<SerialPort>>("ports");
    QTest::addColumn<QStringList>("added");

    const SerialPort usb =
        Adapter(QStringLiteral("/dev/serial/by-id/a"), QStringLiteral("/dev/ttyUSB0"));
    // The adapter is first in the list, yet the UARTs are served first: ttyS0 takes 0+1 = COM1,
    // ttyS2 takes 2+1 = COM3, and the adapter gets the lowest number left, COM2.
    QTest::newRow("built-in ttyS<n> takes COM<n+1> even after an adapter in the list")
        << std::vector<PortMapEntry>{} << std::vector<SerialPort>{usb, Builtin(0), Builtin(2)}
        << QStringList{"/dev/ttyS0=COM1", "/dev/ttyS2=COM3", "/dev/serial/by-id/a=COM2"};
    // ttyS0 would take COM1, but the map already gives that to /dev/pts/4.
    QTest::newRow("a hand-written entry keeps its number; the UART takes the lowest free")
        << std::vector<PortMapEntry>{{QStringLiteral("/dev/pts/4"), 1}}
        << std::vector<SerialPort>{Builtin(0)} << QStringList{"/dev/ttyS0=COM2"};
    // The entry matches one of the port's names, though not its stable name, and that is enough.
    QTest::newRow("a port entered under its node is not entered again")
        << std::vector<PortMapEntry>{{QStringLiteral("/dev/ttyUSB0"), 5}}
        << std::vector<SerialPort>{usb} << QStringList{};
    // COM1 stays reserved for the adapter that is away, so that it finds its old number when it
    // returns.
    QTest::newRow("an absent adapter's number is not handed out")
        << std::vector<PortMapEntry>{{QStringLiteral("/dev/serial/by-id/gone"), 1}}
        << std::vector<SerialPort>{usb} << QStringList{"/dev/serial/by-id/a=COM2"};
    // 20+1 = 21 is above the highest number, 18.
    QTest::newRow("ttyS20 has no COM21: lowest free instead")
        << std::vector<PortMapEntry>{} << std::vector<SerialPort>{Builtin(20)}
        << QStringList{"/dev/ttyS20=COM1"};
    // If case counted, the adapter would get a second entry beside COM4.
    QTest::newRow("an entry that names the port in another case is its entry")
        << std::vector<PortMapEntry>{{QStringLiteral("/dev/serial/by-id/A"), 4}}
        << std::vector<SerialPort>{usb} << QStringList{};
    QTest::newRow("all 18 numbers taken: the port gets none")
        << Taken(1, 18) << std::vector<SerialPort>{usb} << QStringList{};
  }
  void NewNumbers() {
    QFETCH(std::vector<PortMapEntry>, map);
    QFETCH(std::vector<SerialPort>, ports);
    QFETCH(QStringList, added);
    QCOMPARE(Text(EntriesToAdd(map, ports)), added);
  }

  // Our own lock stands in for another program's: /proc/locks names the holder either way.
  void LockedDeviceIsBusyWithItsHolder() {
    const Terminal device;
    QVERIFY(device.Handle() >= 0);
    // Checked before locking, so that the busy state below can come only from the lock.
    QCOMPARE(platform::devices::AccessState(device.Path()), PortState::kPresent);
    QVERIFY(flock(device.Handle(), LOCK_EX | LOCK_NB) == 0);
    QCOMPARE(platform::devices::AccessState(device.Path()), PortState::kBusy);
    const auto holder = platform::posix::HolderOf(device.Path());
    // The holder is optional and has to be there before its pid is read.
    QVERIFY(holder);
    QCOMPARE(holder->pid, getpid());
    QVERIFY(platform::devices::BusyText(holder).contains(QString::number(getpid())));
    flock(device.Handle(), LOCK_UN);
  }

  // What the map may name besides ports is told apart without opening it.
  void WhatIsNoTerminalIsNoPort_data() {
    QTest::addColumn<QString>("path");  // "file" and "fifo" are made in a temporary folder
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a device that is no terminal") << "/dev/zero";
    QTest::newRow("the controlling terminal, which stands for another") << "/dev/tty";
    QTest::newRow("the pseudo-terminal multiplexer") << "/dev/ptmx";
  }
  void WhatIsNoTerminalIsNoPort() {
    QFETCH(QString, path);
    QTemporaryDir dir;
    // "file" and "fifo" become paths in the temporary folder; the other rows are absolute and are
    // skipped where the machine has no such device.
    if (path == "file") {
      path = dir.filePath(path);
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (path == "fifo") {
      path = dir.filePath(path);
      // A plain open of a FIFO for reading waits until a writer comes, so a check that opened it
      // that way would hang here.
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (!QFileInfo::exists(path)) {
      QSKIP("no such device here");
    }
    QCOMPARE(platform::devices::AccessState(path), PortState::kNotPort);
    QCOMPARE(platform::devices::StateWord(PortState::kNotPort),
             QStringLiteral("не последовательный порт"));
  }

  void MissingDeviceIsAbsent() {
    // A name that leads nowhere gives kAbsent, not kNotPort.
    QCOMPARE(platform::devices::AccessState(QStringLiteral("/dev/serial/by-id/not-here")),
             PortState::kAbsent);
  }

  // Joining the group helps only where the group may read and write, and root's group is never
  // suggested; otherwise the owner and the mode are told.
  void NoAccessAdviceNamesOnlyAGroupThatHelps_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("root_group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("advice");
    // QString::arg fills every place with the same marker, so a single arg(group) replaces both
    // %1.
    const QString join = QStringLiteral(
        "Нет прав на /dev/ttyS0: добавьте себя в группу %1 (sudo adduser $USER %1) и войдите в "
        "систему заново.");
    const QString owner = QStringLiteral(
        "Нет прав на /dev/ttyS0: устройство принадлежит пользователю root и группе %1, права %2.");
    QTest::newRow("dialout may read and write")
        << "dialout" << false << 0660 << join.arg("dialout");
    QTest::newRow("root:root 0600") << "root" << true << 0600 << owner.arg("root", "rw-------");
    // The mode alone would allow the advice, so this row shows that root_group rules it out.
    QTest::newRow("root's group may read and write, still not suggested")
        << "root" << true << 0660 << owner.arg("root", "rw-rw----");
    // The group needs both rights, 6: 0640 gives it 4 (read) and 0620 gives it 2 (write).
    QTest::newRow("the group may only read")
        << "dialout" << false << 0640 << owner.arg("dialout", "rw-r-----");
    QTest::newRow("the group may only write")
        << "tty" << false << 0620 << owner.arg("tty", "rw--w----");
  }
  void NoAccessAdviceNamesOnlyAGroupThatHelps() {
    QFETCH(QString, group);
    QFETCH(bool, root_group);
    QFETCH(int, mode);
    QFETCH(QString, advice);
    // The rows hold permission bits only; S_IFCHR adds the type that stat reports for a character
    // device.
    QCOMPARE(platform::devices::NoAccessAdvice(
                 QStringLiteral("/dev/ttyS0"),
                 {QStringLiteral("root"), group, root_group, mode_t(S_IFCHR | mode)}),
             advice);
  }

  void DeviceWithoutRightsSaysHowToGetThem() {
    // Mode bits do not stop root, so kNoAccess could not be seen.
    if (geteuid() == 0) QSKIP("root may open any device");
    const Terminal device;
    QVERIFY(device.Handle() >= 0);
    // Mode 0 takes the rights from the owner as well. The slave is already open, so this affects
    // only later checks by path.
    QVERIFY(chmod(QFile::encodeName(device.Path()).constData(), 0) == 0);
    QCOMPARE(platform::devices::AccessState(device.Path()), PortState::kNoAccess);
    QVERIFY(platform::devices::NoAccessAdvice(device.Path()).contains(device.Path()));
  }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDevicesPortMap)
#include "test_devices_port_map.moc"
