// The machine's ports from a fake device tree, and the port map kept from them across runs,
// unplugging and plugging back in.
#include <QtTest>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"
#include "tests/support/fake_device_tree.h"
#include "tests/support/test_env.h"

using platform::devices::EnumerateSerialPorts;
using platform::devices::ListPorts;
using platform::devices::PortMapEntry;
using platform::devices::PortState;
using platform::devices::ReadPortMap;
using platform::devices::SerialPort;
using platform::devices::UpdatePortMap;

namespace {

// Scans a fake device tree and follows the ports into the map kept in a temporary hive. Each test
// builds its tree first and scans it with EnumerateSerialPorts; the map tests pass the result to
// UpdatePortMap and read it back with ReadPortMap. Repeating scan and update on the same hive
// plays the part of later program starts. UpdatePortMap writes to the hive, so a test that calls
// it holds a TempHive.
const QString kByIdA = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
const QString kByPathA = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");
const QString kByIdB = QStringLiteral("/dev/serial/by-id/usb-Prolific_PL2303-if00-port0");
const QString kByPathB = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0");

// "device=COMn" lines of the map, in file order.
QStringList MapText() {
  QStringList lines;
  for (const PortMapEntry& entry : ReadPortMap())
    lines << QStringLiteral("%1=COM%2").arg(entry.device).arg(entry.com);
  return lines;
}

// Keeps the order of the scan, so a comparison checks that as well.
QStringList Devices(const std::vector<SerialPort>& ports) {
  QStringList devices;
  for (const SerialPort& port : ports) devices << port.device;
  return devices;
}

}  // namespace

class TestDevicesSerialPorts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A skip here leaves out all tests of the class; without the preload library the scan would
    // not see the fake tree.
    if (!test_support::FakeDeviceTree::Active())
      QSKIP("needs umockdev's preload library: run it through ctest (umockdev-wrapper)");
  }

  void ListsOnlyPortsWithHardware() {
    test_support::FakeDeviceTree tree;
    tree.AddUart(0, true);
    // false means a node without hardware behind it: ttyS1 exists in the tree but must not be
    // listed.
    tree.AddUart(1, false);
    tree.AddUart(3, true);
    tree.AddConsole(QStringLiteral("tty0"));
    tree.AddUsbAdapter(0, kByIdA, kByPathA, QStringLiteral("FTDI"),
                       QStringLiteral("FT232R_USB_UART"));

    const std::vector<SerialPort> ports = EnumerateSerialPorts();
    QCOMPARE(Devices(ports),
             QStringList({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS3"),
                          QStringLiteral("/dev/ttyUSB0")}));
    QCOMPARE(ports[0].stable_name, QStringLiteral("/dev/ttyS0"));
    QCOMPARE(ports[0].description, platform::devices::kGenericPortDescription);
    QCOMPARE(ports[0].builtin_index, 0);
    QCOMPARE(ports[2].stable_name, kByIdA);  // by-id wins over by-path
    // The maker goes in front and the underscores of the model become spaces: "FTDI" and
    // "FT232R_USB_UART" give "FTDI FT232R USB UART".
    QCOMPARE(ports[2].description, QStringLiteral("FTDI FT232R USB UART"));
    // The node ends in 0 as ttyS0 does, but an adapter has no built-in index.
    QCOMPARE(ports[2].builtin_index, -1);
    QVERIFY(ports[2].names.contains(QStringLiteral("/dev/ttyUSB0")));
    QVERIFY(ports[2].names.contains(kByPathA));
  }

  // A machine's 64 virtual consoles, the console, the controlling terminal and the
  // pseudo-terminal multiplexer are passed over by name.
  void VirtualTerminalsAreNoPorts() {
    test_support::FakeDeviceTree tree;
    for (int n = 0; n < 64; ++n) tree.AddConsole(QStringLiteral("tty%1").arg(n));
    // ttyp0 begins with "tty" as the real ports do, so a test for that prefix alone would let it
    // through.
    for (const char* name : {"tty", "console", "ptmx", "ptyp0", "ttyp0"})
      tree.AddConsole(QString::fromLatin1(name));
    tree.AddUart(0, true);
    tree.AddUsbAdapter(0, kByIdA, kByPathA, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    QCOMPARE(Devices(EnumerateSerialPorts()),
             QStringList({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}));
  }

  // A by-id name identifies a port only where no other port present has it, in any case.
  void StableNameIsTheOwnByIdElseByPath_data() {
    QTest::addColumn<QString>("second_by_id");
    QTest::addColumn<QStringList>("stable_names");
    QTest::newRow("serial numbers differ: by-id") << kByIdB << QStringList({kByIdA, kByIdB});
    // Both adapters claim the same by-id link, which can lead to only one of them, so each is
    // named by its USB socket instead.
    QTest::newRow("identical adapters without serial numbers: by-path")
        << kByIdA << QStringList({kByPathA, kByPathB});
    // The map finds names in any case, so these two would share one entry. The replacement works
    // on a copy and leaves kByIdA as it is.
    QTest::newRow("by-id names differing only in case: by-path")
        << QString(kByIdA).replace("A1", "a1") << QStringList({kByPathA, kByPathB});
  }
  void StableNameIsTheOwnByIdElseByPath() {
    QFETCH(QString, second_by_id);
    QFETCH(QStringList, stable_names);
    test_support::TempHive hive;
    test_support::FakeDeviceTree tree;
    tree.AddUsbAdapter(0, kByIdA, kByPathA, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    tree.AddUsbAdapter(1, second_by_id, kByPathB, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    const std::vector<SerialPort> ports = EnumerateSerialPorts();
    // Checked first, because the lines below index both ports.
    QCOMPARE(ports.size(), size_t(2));
    QCOMPARE(QStringList({ports[0].stable_name, ports[1].stable_name}), stable_names);
    // A shared by-id name is no name of either port.
    const bool shared = stable_names[0] != kByIdA;
    // In the first row kByIdA belongs to the first port alone and stays in its names. In the other
    // two rows it is shared and must be gone from both lists.
    QCOMPARE(ports[0].names.contains(kByIdA, Qt::CaseInsensitive), !shared);
    QVERIFY(!ports[1].names.contains(kByIdA, Qt::CaseInsensitive));

    // Each has a number of its own, and keeps it at every later start without a rewrite.
    UpdatePortMap(ports);
    // The hive starts without entries and neither port is built in, so they take the lowest free
    // numbers in scan order.
    const QStringList numbered = {stable_names[0] + QStringLiteral("=COM1"),
                                  stable_names[1] + QStringLiteral("=COM2")};
    QCOMPARE(MapText(), numbered);
    const QByteArray before = hive.Read();
    for (int start = 0; start < 3; ++start) {
      // An entry stored under a name that the next scan does not find would be added again here,
      // and the bytes would change.
      QVERIFY(UpdatePortMap(EnumerateSerialPorts()).added.empty());
      QCOMPARE(hive.Read(), before);
    }
  }

  // Two runs, an unplug, and the first adapter back under another ttyUSB number.
  void KeepsComNumbersAcrossRunsAndReplugging() {
    // The hive starts with an entry written by hand, in CRLF lines. It holds COM2 and must come
    // through every update.
    test_support::TempHive hive(
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n"
        "\"/dev/pts/7\"=\"COM2\"\r\n\r\n");
    test_support::FakeDeviceTree tree;
    tree.AddUart(0, true);
    tree.AddUart(1, false);
    tree.AddUart(3, true);
    // Kept because Remove needs it to unplug this adapter later.
    const QString adapter_a =
        tree.AddUsbAdapter(0, kByIdA, kByPathA, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    tree.AddUsbAdapter(1, kByIdB, kByPathB, QStringLiteral("Prolific"), QStringLiteral("PL2303"));

    UpdatePortMap(EnumerateSerialPorts());
    // ttyS0 takes 0+1 = COM1 and ttyS3 takes 3+1 = COM4. With COM2 already in the map, adapter A
    // gets COM3 and adapter B the next free number, COM5. ttyS1 has no hardware and gets none.
    const QStringList first = {QStringLiteral("/dev/pts/7=COM2"), QStringLiteral("/dev/ttyS0=COM1"),
                               QStringLiteral("/dev/ttyS3=COM4"), kByIdA + QStringLiteral("=COM3"),
                               kByIdB + QStringLiteral("=COM5")};
    QCOMPARE(MapText(), first);

    // A second start changes nothing, so the hive is not even rewritten.
    const QByteArray before = hive.Read();
    QVERIFY(UpdatePortMap(EnumerateSerialPorts()).added.empty());
    QCOMPARE(hive.Read(), before);

    tree.Remove(adapter_a);
    UpdatePortMap(EnumerateSerialPorts());
    // The entry of the unplugged adapter stays, which keeps COM3 from being handed to another
    // port.
    QCOMPARE(MapText(), first);
    // The lines go by COM number, not by map order: COM1, COM2, COM3. So adapter A, fourth in the
    // map, is at index 2.
    auto lines = ListPorts(ReadPortMap(), EnumerateSerialPorts());
    QCOMPARE(lines[2].com, 3);
    // While the adapter is away, the name from the map stands in for its node.
    QCOMPARE(lines[2].device, kByIdA);
    QCOMPARE(lines[2].state, PortState::kAbsent);

    // The same links now lead to ttyUSB2 instead of ttyUSB0. The entry was made under the by-id
    // name, so it still fits and nothing is added.
    tree.AddUsbAdapter(2, kByIdA, kByPathA, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    UpdatePortMap(EnumerateSerialPorts());
    QCOMPARE(MapText(), first);
    lines = ListPorts(ReadPortMap(), EnumerateSerialPorts());
    QCOMPARE(lines[2].com, 3);
    // With the adapter back, device is its present node and the by-id name is found in
    // stable_name.
    QCOMPARE(lines[2].device, QStringLiteral("/dev/ttyUSB2"));
    QCOMPARE(lines[2].stable_name, kByIdA);
    QCOMPARE(lines[2].description, QStringLiteral("FTDI FT232R"));
    QCOMPARE(lines[2].state, PortState::kPresent);
  }
};

QTEST_GUILESS_MAIN(TestDevicesSerialPorts)
#include "test_devices_serial_ports.moc"
