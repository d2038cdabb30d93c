// A fake device tree for tests of the port enumeration: umockdev's test bed, which the
// enumeration (libudev) sees in place of the machine's /sys once the test runs with umockdev's
// preload library (ctest runs such tests under umockdev-wrapper). Child processes inherit it.
#pragma once

#include <QString>
#include <QStringList>

typedef struct _UMockdevTestbed UMockdevTestbed;

namespace test_support {

class FakeDeviceTree {
 public:
  FakeDeviceTree();
  ~FakeDeviceTree();
  FakeDeviceTree(const FakeDeviceTree&) = delete;
  FakeDeviceTree& operator=(const FakeDeviceTree&) = delete;

  // False when the test does not run under the preload library: nothing would be faked.
  static bool Active();

  // ttyS<n> of the 8250 driver, with a UART behind it or without (type 0).
  QString AddUart(int n, bool has_hardware);
  // ttyUSB<n> on a USB adapter, with its by-id and by-path links and udev's maker and product.
  QString AddUsbAdapter(int n, const QString& by_id, const QString& by_path, const QString& vendor,
                        const QString& model);
  // A virtual console: a tty with no device behind it.
  QString AddConsole(const QString& name);
  // Unplugs the device at `syspath` as returned by the Add calls.
  void Remove(const QString& syspath);

 private:
  QString Add(const char* subsystem, const QString& name, const QString& parent,
              const QStringList& attributes, const QStringList& properties);

  UMockdevTestbed* testbed_;
  QString uart_parent_;
};

}  // namespace test_support
