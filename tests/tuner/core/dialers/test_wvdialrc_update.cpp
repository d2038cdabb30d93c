// The chosen modem's section written into the user's ~/.wvdialrc from the hive, which is only
// read: byte-equal outside the section, mode kept, and kept in step only where it exists.
#include <QFile>
#include <QtTest>
#include <memory>

#include "tests/support/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/dialers/wvdialrc_update.h"

using tuner::dialers::WvdialrcUpdate;
using Change = WvdialrcUpdate::Change;

namespace {

// The chosen modem on COM3, mapped to a pseudo-terminal, with `init` as its init string.
void ChooseModem(test_support::TempHive& hive, const QString& init) {
  // The hive goes in first: ChosenModemKeyPath() is dereferenced without a check, so a chosen
  // modem must already be there for the init string to be stored under its key.
  hive.Write(test_support::ModemHive(QStringLiteral("/dev/pts/7")));
  tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), init);
}

// What the settings above come to in the file: the init string S7=60 gains an AT prefix and lands
// under Init9. Line ends are LF here, and the rows with CRLF files convert a copy.
const QByteArray kSection =
    "[Dialer Ovrelin]\nModem = /dev/pts/7\nBaud = 115200\nInit9 = ATS7=60\n";
// CRLF ends and a semicolon inside the password, so a rewrite that normalised line ends or cut
// values at a semicolon would fail the byte comparison.
const QByteArray kDefaults = "[Dialer Defaults]\r\nPhone = 5551234\r\nPassword = s3cr;t\r\n";

}  // namespace

class TestWvdialrcUpdate : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::TempHome> home_;
  QString path_;

  void Put(const QByteArray& text, int mode) { test_support::PutFile(path_, text, mode); }

 private slots:
  // Qt Test calls this before each data row, not just each function, so no row sees the file or
  // the init string another one left. path_ comes last because it lies in the new home.
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    ChooseModem(*hive_, QStringLiteral("S7=60"));
    home_ = std::make_unique<test_support::TempHome>();
    path_ = home_->FilePath(".wvdialrc");
  }
  void cleanup() {
    home_.reset();
    hive_.reset();
  }

  void Written_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("after_mode");
    QTest::addColumn<Change>("change");
    // Mode 0 is a filler: with a null `before` nothing is put, and 0600 is the mode the new file
    // must get.
    QTest::newRow("no file: a private new one")
        << QByteArray() << 0 << kSection << 0600 << Change::kCreated;
    // One blank line separates the appended section from the last one, and its line ends follow
    // the file's CRLF.
    QTest::newRow("CRLF, a password and another section, mode 0640: appended, all else kept")
        << kDefaults + "\r\n# work\r\n[Dialer work]\r\nPhone = 777\r\n"
        << 0640
        << kDefaults + "\r\n# work\r\n[Dialer work]\r\nPhone = 777\r\n\r\n" +
               QByteArray(kSection).replace("\n", "\r\n")
        << 0640 << Change::kAdded;
    // Init9 is changed where it stands, and the missing Modem and Baud go after the section's last
    // key, ahead of the blank line that ends it. The key order therefore differs from kSection.
    QTest::newRow("the section edited by hand, mode 0644: updated, the user's key kept")
        << QByteArray("[Dialer Ovrelin]\nInit8 = ATM0\nInit9 = ATZ\n\n[Dialer x]\n") << 0644
        << QByteArray(
               "[Dialer Ovrelin]\nInit8 = ATM0\nInit9 = ATS7=60\nModem = /dev/pts/7\n"
               "Baud = 115200\n\n[Dialer x]\n")
        << 0644 << Change::kUpdated;
    QTest::newRow("in step already: not written")
        << kSection << 0600 << kSection << 0600 << Change::kUnchanged;
  }
  void Written() {
    QFETCH(QByteArray, before);
    QFETCH(int, mode);
    QFETCH(QByteArray, after);
    QFETCH(int, after_mode);
    QFETCH(Change, change);
    if (!before.isNull()) Put(before, mode);
    // Taken after the setup has stored its init string, so the comparison at the end sees only
    // what the update itself did.
    const QByteArray hive = hive_->Read();

    const auto settings = tuner::dialers::ChosenModemDialerSettings(test_support::NoMachinePorts());
    const WvdialrcUpdate update = tuner::dialers::UpdateWvdialrc(settings);
    QCOMPARE(update.change, change);
    QCOMPARE(update.written, change != Change::kUnchanged);
    // The reported section is the full LF text in every row, even where the file uses CRLF, holds
    // further keys or is not written at all.
    QCOMPARE(update.section, kSection);
    QCOMPARE(test_support::FileBytes(path_), after);
    QCOMPARE(test_support::FileMode(path_), after_mode);
    QCOMPARE(hive_->Read(), hive);
  }

  void DryRunWritesNothing() {
    const auto settings = tuner::dialers::ChosenModemDialerSettings(test_support::NoMachinePorts());
    const WvdialrcUpdate update = tuner::dialers::UpdateWvdialrc(settings, /*dry_run=*/true);
    // The change is still the one a real run would make; only `written` tells the two apart.
    QCOMPARE(update.change, Change::kCreated);
    QVERIFY(!update.written);
    QVERIFY(!QFile::exists(path_));
  }

  // Only a section the user asked for is kept in step; without one, the store is not even read,
  // so a user who never asked hears nothing, whatever the store holds.
  void KeptInStepOnlyWhereTheSectionIs_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<QByteArray>("after");   // null: no file
    QTest::addColumn<bool>("updated");
    QTest::newRow("no file") << QByteArray() << QByteArray() << false;
    QTest::newRow("no section") << kDefaults << kDefaults << false;
    QTest::newRow("the section")
        << kDefaults + "\r\n" + QByteArray(kSection).replace("\n", "\r\n")
        << kDefaults + "\r\n" +
               QByteArray(kSection).replace("ATS7=60", "ATS7=45M0").replace("\n", "\r\n")
        << true;
  }
  void KeptInStepOnlyWhereTheSectionIs() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, updated);
    if (!before.isNull()) Put(before, 0600);
    // Replaces the hive from init() after the file is put, which leaves a section in the file one
    // init string behind.
    ChooseModem(*hive_, QStringLiteral("S7=45M0"));
    const auto update = tuner::dialers::KeepWvdialrcInStep(test_support::NoMachinePorts());
    QCOMPARE(update.has_value(), updated);
    // A null and an empty QByteArray compare equal, so the byte comparison alone could not tell a
    // missing file from an empty one.
    QCOMPARE(QFile::exists(path_), !after.isNull());
    QCOMPARE(test_support::FileBytes(path_), after);
    if (update)
      QCOMPARE(tuner::dialers::ChangeText(*update),
               QStringLiteral("Раздел [Dialer Ovrelin] в %1 обновлён").arg(path_));
  }

  void NoDeviceForTheChosenPort_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QString>("message");
    QTest::newRow("no modem chosen")
        << QByteArray("REGEDIT4\n")
        << QStringLiteral("Модем не выбран: сначала выберите модем в окне «Модем»");
    // A modem is chosen here, but its port COM3 is mapped to nothing.
    QTest::newRow("a port the map has no device for")
        << test_support::ModemHive({})
        << QStringLiteral(
               "У порта COM3 нет устройства в карте портов: подключите модем и "
               "выберите его порт в окне «Модем» (карту показывает dial --list-ports)");
  }
  void NoDeviceForTheChosenPort() {
    QFETCH(QByteArray, hive);
    QFETCH(QString, message);
    hive_->Write(hive);
    // The section must be there for the error to come up: without it the call returns before it
    // reads the store.
    Put(kSection, 0600);
    QCOMPARE(test_support::ErrorOf(
                 [] { tuner::dialers::KeepWvdialrcInStep(test_support::NoMachinePorts()); }),
             message);
    QCOMPARE(test_support::FileBytes(path_), kSection);
    QCOMPARE(hive_->Read(), hive);
  }
};

QTEST_GUILESS_MAIN(TestWvdialrcUpdate)
#include "test_wvdialrc_update.moc"
