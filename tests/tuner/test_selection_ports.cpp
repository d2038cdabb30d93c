// The selection dialog's COM lines tell the device behind each number as it is when the dialog
// is shown: an adapter unplugged since the start is told absent, and plugged back under another
// ttyUSB number, it is told there under its new node.
#include <QComboBox>
#include <QTest>
#include <memory>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"
#include "tests/support/controls.h"
#include "tests/support/fake_device_tree.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/selection/modem_selection_dialog.h"

using test_support::Control;

namespace {

const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
const QString kByPath = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");

}  // namespace

class TestSelectionPorts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!test_support::FakeDeviceTree::Active())
      QSKIP("needs umockdev's preload library: run it through ctest (umockdev-wrapper)");
  }

  void ToolTipsFollowAReplug() {
    test_support::TempHive hive;
    test_support::RecordingBoxes boxes;
    test_support::FakeDeviceTree tree;
    tree.AddUart(0, true);
    const QString adapter =
        tree.AddUsbAdapter(0, kById, kByPath, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    const auto ports = platform::devices::EnumerateSerialPorts();
    platform::devices::UpdatePortMap(ports);  // COM1 the UART, COM2 the adapter
    tuner::WriteSetting(tuner::kPath, QStringLiteral("\\x"));
    tuner::WriteSetting(tuner::kPort, QStringLiteral("2"));

    QWidget main_window;
    tuner::ModemSelectionDialog dialog(
        &main_window, boxes, [] {}, [] {});
    dialog.Create();
    dialog.ShowPortToolTips(ports);
    auto* lines = Control<QComboBox>(&dialog, "ComboBox2");
    const auto tip = [lines](int com) {
      return lines->itemData(com - 1, Qt::ToolTipRole).toString();
    };
    QCOMPARE(tip(2), QStringLiteral("/dev/ttyUSB0 (%1) — FTDI FT232R").arg(kById));

    tree.Remove(adapter);
    dialog.Show();
    QCOMPARE(tip(2), kById + QStringLiteral(" — нет устройства"));

    tree.AddUsbAdapter(3, kById, kByPath, QStringLiteral("FTDI"), QStringLiteral("FT232R"));
    dialog.hide();
    dialog.Show();
    QCOMPARE(tip(2), QStringLiteral("/dev/ttyUSB3 (%1) — FTDI FT232R").arg(kById));
    QCOMPARE(tip(1), QStringLiteral("/dev/ttyS0 — Последовательный порт"));
  }
};

QTEST_MAIN(TestSelectionPorts)
#include "test_selection_ports.moc"
