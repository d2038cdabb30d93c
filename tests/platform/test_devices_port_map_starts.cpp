// ctest label: slow
// Programs started at the same moment, each finding an adapter the others do not (one plugged in
// between their scans): every adapter gets a COM number of its own, in every run. Each start is a
// process of its own with its own fake device tree, as two dial started at once are.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <memory>
#include <set>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"
#include "tests/support/fake_device_tree.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kRuns = 30;

QString ById(int n) {
  return QStringLiteral("/dev/serial/by-id/usb-Maker_Adapter_S%1-if00-port0").arg(n);
}

// One start: scans a tree holding the adapter `n`, says so, waits for `go` to appear and brings
// the port map up to date.
int Start(int n, const QString& go) {
  test_support::FakeDeviceTree tree;
  tree.AddUsbAdapter(
      n, ById(n), QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:%1:1.0-port0").arg(n),
      QStringLiteral("Maker"), QStringLiteral("Adapter"));
  const std::vector<platform::devices::SerialPort> ports =
      platform::devices::EnumerateSerialPorts();
  std::printf("ready\n");
  std::fflush(stdout);
  while (!QFile::exists(go)) QThread::usleep(200);
  return platform::devices::UpdatePortMap(ports).saved ? 0 : 1;
}

}  // namespace

class TestDevicesPortMapStarts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!test_support::FakeDeviceTree::Active())
      QSKIP("needs umockdev's preload library: run it through ctest (umockdev-wrapper)");
  }

  void SimultaneousStartsNeverShareANumber_data() {
    QTest::addColumn<int>("starts");
    QTest::newRow("two at once") << 2;
    QTest::newRow("five at once") << 5;
  }
  void SimultaneousStartsNeverShareANumber() {
    QFETCH(int, starts);
    for (int run = 0; run < kRuns; ++run) {
      const test_support::TempHive hive;
      const QString go = hive.Folder() + QStringLiteral("/go");
      std::vector<std::unique_ptr<QProcess>> processes;
      for (int n = 0; n < starts; ++n) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--start"), QString::number(n), go});
      }
      for (const auto& process : processes) QVERIFY(process->waitForReadyRead(10000));
      QFile(go).open(QIODevice::WriteOnly);
      for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(10000));
        QCOMPARE(process->exitCode(), 0);
      }

      const std::vector<platform::devices::PortMapEntry> map = platform::devices::ReadPortMap();
      std::set<int> numbers;
      QStringList devices;
      for (const auto& entry : map) {
        numbers.insert(entry.com);
        devices << entry.device;
      }
      QVERIFY2(int(map.size()) == starts && int(numbers.size()) == starts,
               qPrintable(QStringLiteral("run %1: %2 entries, %3 numbers: %4")
                              .arg(run)
                              .arg(map.size())
                              .arg(numbers.size())
                              .arg(devices.join(' '))));
    }
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && qstrcmp(argv[1], "--start") == 0)
    return Start(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
  QCoreApplication app(argc, argv);
  TestDevicesPortMapStarts test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_devices_port_map_starts.moc"
