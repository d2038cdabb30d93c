// Wine's COM links: made, kept or replaced as asked, and nothing outside dosdevices touched.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/shell/wine_ports.h"
#include "tests/support/errors.h"
#include "tests/support/file_access.h"
#include "tests/support/symbolic_link.h"

namespace {

using test_support::LinkTarget;
using test_support::MakeLink;
using Kind = platform::shell::WinePortChange::Kind;

// What stands at a place in the fixture before the call.
enum class Before {
  kNothing,
  kLinkToModem,
  kLinkToOther,
  // The link's target is itself a link to the modem's file: the same device at the end, but under
  // a different name.
  kLinkToAlias,
  kRelativeLink,
  kFile,
  kFolder
};

// Every entry under `root`, with a link's target and a file's bytes: two equal snapshots mean
// nothing was created, removed or changed.
QStringList Snapshot(const QString& root) {
  // Paths are taken relative to the root and sorted at the end, because the directory iterator
  // promises no order and the lists are compared entry by entry.
  QStringList entries;
  // QDir::System is needed to list links whose target is missing, such as the fixture's c:, which
  // points at a drive_c that is never made. Links to folders are listed but not entered.
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    QString entry = QDir(root).relativeFilePath(info.filePath());
    // The link test must come first: isFile() follows links, so a link to the modem's file would
    // otherwise be recorded by the file's bytes and a changed target could go unnoticed.
    if (info.isSymLink()) {
      entry += QStringLiteral(" -> ") + LinkTarget(info.filePath());
    } else if (info.isFile()) {
      QFile file(info.filePath());
      if (file.open(QIODevice::ReadOnly)) entry += QStringLiteral(" = ") + file.readAll();
    }
    entries << entry;
  }
  entries.sort();
  return entries;
}

// Creates the file or truncates an old one, and succeeds only if every byte was accepted.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestShellWinePorts : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> root_;
  QString prefix_, modem_, other_, link_;

 private slots:
  // The fixture: a prefix with dosdevices, the modem's device, another device and an alias of
  // the modem's device, all plain files and links in a temporary folder.
  void init() {
    // QtTest calls init() before every data row as well as every test function, so each starts
    // with a fresh tree. Assigning the new folder deletes the one before it.
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    const QDir root(root_->path());
    prefix_ = root.filePath(QStringLiteral("prefix"));
    QVERIFY(root.mkpath(QStringLiteral("prefix/dosdevices")));
    QVERIFY(MakeLink(QStringLiteral("../drive_c"), prefix_ + QStringLiteral("/dosdevices/c:")));
    modem_ = root.filePath(QStringLiteral("modem"));
    other_ = root.filePath(QStringLiteral("other"));
    QVERIFY(WriteFile(modem_, "modem") && WriteFile(other_, "other"));
    QVERIFY(MakeLink(modem_, root.filePath(QStringLiteral("alias"))));
    // Only the path is set here; each test decides what stands there. The name com3 has to match
    // the port number 3 that the tests pass to WinePortChangeFor().
    link_ = prefix_ + QStringLiteral("/dosdevices/com3");
  }

  void LinkMadeKeptOrReplaced_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("kind");         // -1: refused
    QTest::addColumn<QString>("refusal");  // part of the message

    QTest::newRow("no link yet") << Before::kNothing << false << int(Kind::kCreate) << "";
    QTest::newRow("the link names the modem already")
        << Before::kLinkToModem << false << int(Kind::kUnchanged) << "";
    QTest::newRow("a link to another device is kept")
        << Before::kLinkToOther << false << -1 << "повторите с --force";
    QTest::newRow("a link to another device, --force")
        << Before::kLinkToOther << true << int(Kind::kReplace) << "";
    // No force is needed here, unlike for a link to another device: the old link already leads to
    // the modem's file, so only the name it goes by is replaced.
    QTest::newRow("another name of the modem's device")
        << Before::kLinkToAlias << false << int(Kind::kReplace) << "";
    QTest::newRow("a relative link to the modem's device, from dosdevices")
        << Before::kRelativeLink << false << int(Kind::kReplace) << "";
    // Force is set in this row and the next to show that it covers links only; a file or folder at
    // the link's place is refused all the same.
    QTest::newRow("a regular file, even with --force")
        << Before::kFile << true << -1 << "обычный файл";
    QTest::newRow("a folder") << Before::kFolder << true << -1 << "не ссылка";
  }
  void LinkMadeKeptOrReplaced() {
    QFETCH(Before, before);
    QFETCH(bool, force);
    QFETCH(int, kind);
    QFETCH(QString, refusal);
    switch (before) {
      case Before::kNothing:
        break;
      case Before::kLinkToModem:
        QVERIFY(MakeLink(modem_, link_));
        break;
      case Before::kLinkToOther:
        QVERIFY(MakeLink(other_, link_));
        break;
      case Before::kLinkToAlias:
        QVERIFY(MakeLink(root_->filePath(QStringLiteral("alias")), link_));
        break;
      case Before::kRelativeLink:
        // The target is resolved from the folder holding the link: one step up from dosdevices is
        // the prefix, two is the temporary root, where the modem's file lies.
        QVERIFY(MakeLink(QStringLiteral("../../modem"), link_));
        break;
      case Before::kFile:
        QVERIFY(WriteFile(link_, "my notes"));
        break;
      case Before::kFolder:
        QVERIFY(QDir().mkdir(link_));
        break;
    }
    const QStringList snapshot = Snapshot(root_->path());

    platform::shell::WinePortChange change;
    // Planning and applying share one call, so an error thrown while planning skips the applying,
    // and an error from either ends up in the same message.
    const QString error = test_support::ErrorOf([&] {
      change = platform::shell::WinePortChangeFor(prefix_, 3, modem_, force);
      platform::shell::ApplyWinePortChange(change);
    });
    if (kind < 0) {
      // A refusal has to give its reason and the full path of the link, and leave the tree exactly
      // as it was.
      QVERIFY2(error.contains(refusal), qPrintable(error));
      QVERIFY2(error.contains(link_), qPrintable(error));
      QCOMPARE(Snapshot(root_->path()), snapshot);
      return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(change.kind), kind);
    QCOMPARE(change.link, link_);
    // The link must hold the modem's path as it was passed in, not the alias or the relative form
    // that led to the same file.
    QCOMPARE(LinkTarget(link_), modem_);
    // The link alone changed: no leftover of the replacement beside it.
    QStringList expected =
        snapshot.filter(QRegularExpression(QStringLiteral("^(?!prefix/dosdevices/com3)")));
    // The filter above drops whatever began with com3 from the earlier snapshot, and the new link
    // is put in its place. A stray com3.tmp, for instance, would appear in the final snapshot but
    // not here, and fail the comparison.
    expected << QStringLiteral("prefix/dosdevices/com3 -> ") + modem_;
    expected.sort();
    QCOMPARE(Snapshot(root_->path()), expected);
  }

  // A dry run is the plan alone: it says what would be done and changes nothing.
  void PlanChangesNothing() {
    QVERIFY(MakeLink(other_, link_));
    const QStringList snapshot = Snapshot(root_->path());
    const auto change = platform::shell::WinePortChangeFor(prefix_, 3, modem_, true);
    QCOMPARE(change.kind, Kind::kReplace);
    // The plan also carries the old target, so a caller can tell what the replacement would
    // discard.
    QCOMPARE(change.previous, other_);
    QCOMPARE(Snapshot(root_->path()), snapshot);
  }

  // A prefix that cannot take the link is refused before anything is made, the prefix included.
  void BadPrefixRefused_data() {
    QTest::addColumn<QString>("prefix");  // under the temporary root; "relative:" as given
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a relative WINEPREFIX") << "relative:wine"
                                           << "не полным путём";
    QTest::newRow("a prefix that does not exist") << "missing"
                                                  << "нет: запустите Wine";
    QTest::newRow("a prefix that is a file") << "modem"
                                             << "не папка Wine";
    // The folder named here is the fixture's own dosdevices, which exists but has no dosdevices
    // inside it.
    QTest::newRow("a folder without dosdevices") << "prefix/dosdevices"
                                                 << "нет папки dosdevices";
  }
  void BadPrefixRefused() {
    QFETCH(QString, prefix);
    QFETCH(QString, refusal);
    // The marker is nine characters long, so "relative:wine" becomes "wine"; other rows are turned
    // into absolute paths under the temporary root.
    if (prefix.startsWith(QLatin1String("relative:")))
      prefix = prefix.mid(9);
    else
      prefix = root_->filePath(prefix);
    const QStringList snapshot = Snapshot(root_->path());
    const QString error =
        test_support::ErrorOf([&] { platform::shell::WinePortChangeFor(prefix, 3, modem_, true); });
    QVERIFY2(error.contains(refusal), qPrintable(error));
    QCOMPARE(Snapshot(root_->path()), snapshot);
  }

  void UnwritableDosDevicesRefused() {
    // Root is not held back by permission bits, so the read-only folder below would refuse it
    // nothing. The object stays in force until the function ends.
    test_support::WithoutRootFileAccess as_user;
    const QString devices = prefix_ + QStringLiteral("/dosdevices");
    QVERIFY(QFile::setPermissions(devices, QFile::ReadOwner | QFile::ExeOwner));
    const QString error = test_support::ErrorOf(
        [&] { platform::shell::WinePortChangeFor(prefix_, 3, modem_, true); });
    // Write access is restored before the checks, because a failing QVERIFY returns at once and
    // the temporary folder could not then be emptied. The MakeLink() below needs it too.
    QFile::setPermissions(devices, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(error.contains(QStringLiteral("нельзя писать")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(link_));

    // A link that names the modem already needs no writing.
    QVERIFY(MakeLink(modem_, link_));
    QVERIFY(QFile::setPermissions(devices, QFile::ReadOwner | QFile::ExeOwner));
    // Even with force set, a link that is already right gives kUnchanged, so the folder's
    // permissions do not matter.
    const auto change = platform::shell::WinePortChangeFor(prefix_, 3, modem_, true);
    QFile::setPermissions(devices, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(change.kind, Kind::kUnchanged);
  }

  // Wine would look for a relative device from dosdevices, where it is not.
  void RelativeDeviceRefused() {
    const QString error = test_support::ErrorOf(
        [&] { platform::shell::WinePortChangeFor(prefix_, 3, QStringLiteral("ttyS2"), false); });
    QVERIFY2(error.contains(QStringLiteral("не полным путём")), qPrintable(error));
  }

  // What dial --wine-port makes for an adapter, apart from Wine's own links and other names.
  void StableComLink_data() {
    // Both the name and the target have to fit. The com1 and com5 rows fail by target alone, and
    // the d: row fails by name alone, since it uses the same by-id path as the com3 row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("stable");
    const QString by_id =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
    QTest::newRow("com3 to a by-id name") << "com3" << by_id << true;
    QTest::newRow("com12 to a by-path name")
        << "com12"
        << "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0" << true;
    QTest::newRow("Wine's com1 to ttyS0") << "com1"
                                          << "/dev/ttyS0" << false;
    QTest::newRow("Wine's com5 to ttyUSB0") << "com5"
                                            << "/dev/ttyUSB0" << false;
    QTest::newRow("a drive to a by-id name") << "d:" << by_id << false;
    QTest::newRow("no link") << QString() << QString() << false;
  }
  void StableComLink() {
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, stable);
    // Without a name no link is added, and the prefix holds just the fixture's c: link.
    if (!name.isEmpty()) QVERIFY(MakeLink(target, prefix_ + QStringLiteral("/dosdevices/") + name));
    QCOMPARE(platform::shell::HasStableComLink(prefix_), stable);
  }

  void PrefixFromTheEnvironment() {
    const QByteArray previous = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", "/srv/wine");
    QCOMPARE(platform::shell::WinePrefix(), QStringLiteral("/srv/wine"));
    // A variable that is set but empty counts as not set, and gives .wine in the home folder.
    qputenv("WINEPREFIX", "");
    QCOMPARE(platform::shell::WinePrefix(), QDir::homePath() + QStringLiteral("/.wine"));
    // An unset variable was read as an empty array, so it comes back as empty, which the check
    // above shows to give the default prefix.
    qputenv("WINEPREFIX", previous);
  }
};

QTEST_GUILESS_MAIN(TestShellWinePorts)
#include "test_shell_wine_ports.moc"
