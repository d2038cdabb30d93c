// umockdev's header pulls in GLib, whose structures have members named like Qt's keywords.
#include <umockdev.h>

#include "tests/support/fake_device_tree.h"

#include <vector>

namespace test_support {
namespace {

// A NULL-terminated array of C strings that lives as long as this object.
class CStrings {
 public:
  explicit CStrings(const QStringList& texts) {
    // All texts are stored before the first pointer is taken, so the pointers refer to the bytes
    // as finally held. An empty list leaves just the closing null.
    for (const QString& text : texts) bytes_.push_back(text.toUtf8());
    for (QByteArray& text : bytes_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  gchar** Get() { return pointers_.data(); }

 private:
  std::vector<QByteArray> bytes_;
  std::vector<gchar*> pointers_;
};

}  // namespace

// The reference taken here is held until the destructor gives it back.
FakeDeviceTree::FakeDeviceTree() : testbed_(umockdev_testbed_new()) {}

FakeDeviceTree::~FakeDeviceTree() { g_object_unref(testbed_); }

// umockdev_in_mock_environment() answers false under this umockdev release even when the
// library is preloaded; the environment says whether it is.
bool FakeDeviceTree::Active() {
  return qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("libumockdev-preload.so"));
}

// Attributes and properties are flat lists in which each name is followed by its value. The parent
// is a path returned by an earlier Add, and an empty one is passed as null, for a device at the
// top.
QString FakeDeviceTree::Add(const char* subsystem, const QString& name, const QString& parent,
                            const QStringList& attributes, const QStringList& properties) {
  CStrings attribute_strings(attributes);
  CStrings property_strings(properties);
  // Kept in a named variable because the call below takes a bare pointer into it.
  const QByteArray name_bytes = name.toUtf8();
  const QByteArray parent_bytes = parent.toUtf8();
  gchar* syspath =
      umockdev_testbed_add_devicev(testbed_, subsystem, name_bytes.constData(),
                                   parent.isEmpty() ? nullptr : parent_bytes.constData(),
                                   attribute_strings.Get(), property_strings.Get());
  // The library allocates the path, so it is copied before being freed.
  const QString path = QString::fromUtf8(syspath);
  g_free(syspath);
  return path;
}

QString FakeDeviceTree::AddUart(int n, bool has_hardware) {
  // The first UART creates the platform device, and later ones hang from the same one.
  if (uart_parent_.isEmpty())
    uart_parent_ = Add("platform", QStringLiteral("serial8250"), {}, {}, {});
  const QString name = QStringLiteral("ttyS%1").arg(n);
  // For n = 1 without hardware this adds ttyS1 with type 0 and the device name /dev/ttyS1.
  return Add("tty", name, uart_parent_,
             {QStringLiteral("type"), has_hardware ? QStringLiteral("4") : QStringLiteral("0")},
             {QStringLiteral("DEVNAME"), QStringLiteral("/dev/") + name});
}

QString FakeDeviceTree::AddUsbAdapter(int n, const QString& by_id, const QString& by_path,
                                      const QString& vendor, const QString& model) {
  // The USB device comes first because its path is the parent of the tty added below.
  const QString usb = Add("usb", QStringLiteral("usb-adapter-%1").arg(n), {},
                          {QStringLiteral("idVendor"), QStringLiteral("0403")},
                          {QStringLiteral("DEVTYPE"), QStringLiteral("usb_device")});
  const QString name = QStringLiteral("ttyUSB%1").arg(n);
  // Both links go into one DEVLINKS value, parted by a space, the by-path link first.
  return Add("tty", name, usb, {},
             {QStringLiteral("DEVNAME"), QStringLiteral("/dev/") + name, QStringLiteral("DEVLINKS"),
              by_path + QLatin1Char(' ') + by_id, QStringLiteral("ID_VENDOR"), vendor,
              QStringLiteral("ID_MODEL"), model});
}

QString FakeDeviceTree::AddConsole(const QString& name) {
  return Add("tty", name, {}, {}, {QStringLiteral("DEVNAME"), QStringLiteral("/dev/") + name});
}

void FakeDeviceTree::Remove(const QString& syspath) {
  umockdev_testbed_remove_device(testbed_, syspath.toUtf8().constData());
}

}  // namespace test_support
