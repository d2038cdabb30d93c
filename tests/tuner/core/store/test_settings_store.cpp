// The tuner's settings store on a hive of its own per test.
#include <sys/stat.h>

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include "platform/error.h"
#include "tests/support/errors.h"
#include "tests/support/test_env.h"
#include "tuner/core/store/settings_store.h"

using test_support::ErrorOf;

namespace {

// The bytes of a store whose key holds no values. It is both input and expected output:
// writeCreatesTheStore demands exactly this text in front of the first value it writes.
const QByteArray kHead("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n");
// Each backslash is escaped twice, once for C++ and once for the hive: four here are two in the
// file and one in the value read back. The line order matters too, since tests compare whole
// files.
const QByteArray kChosen =
    kHead +
    "\"path\"=\"\\\\System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Modem"
    "\\\\0001\"\n\"port\"=\"3\"\n\"klas\"=\"2\"\n";
const QByteArray kIdentified = kChosen + "\"modem\"=\"KTRV2\"\n\"version\"=\"or1\"\n";

// QVERIFY returns from this helper alone, so after a failed chmod the test is marked failed but
// its caller still runs on.
void SetMode(const QString& path, mode_t mode) {
  QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

}  // namespace

class TestSettingsStore : public QObject {
  Q_OBJECT

 private slots:
  void readsTheThreeStates_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QStringList>("values");  // path, port, klas, modem, version
    const QString path("\\System\\CurrentControlSet\\Services\\Class\\Modem\\0001");
    // QString's comparison treats null and empty as equal, so these nulls and the "" used further
    // down express the same expectation.
    QTest::newRow("no modem chosen: no hive file") << QByteArray() << QStringList(5, QString());
    QTest::newRow("no modem chosen: no key")
        << QByteArray("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n") << QStringList(5, QString());
    QTest::newRow("no modem chosen: empty key") << kHead << QStringList(5, QString());
    QTest::newRow("chosen, not identified") << kChosen << QStringList{path, "3", "2", "", ""};
    QTest::newRow("identified") << kIdentified << QStringList{path, "3", "2", "KTRV2", "or1"};
  }
  void readsTheThreeStates() {
    QFETCH(QByteArray, hive);
    QFETCH(QStringList, values);
    const test_support::TempHive temp(hive);
    const QStringList names{tuner::kPath, tuner::kPort, tuner::kKlas, tuner::kModem,
                            tuner::kVersion};
    // The names stand in the order of the values column; reordering one list without the other
    // breaks the rows.
    for (int i = 0; i < names.size(); ++i) QCOMPARE(tuner::ReadSetting(names[i]), values[i]);
    QCOMPARE(tuner::ModemKeyPath(), values[0]);
  }

  void valueOfAnotherTypeStopsTheRead() {
    // The one bad value sits beside good ones. The error comes from reading that value, not from
    // opening the hive, so the port below still reads as 3.
    const test_support::TempHive temp(kChosen + "\"version\"=dword:0000001f\n");
    QCOMPARE(ErrorOf([] { tuner::ReadSetting(tuner::kVersion); }),
             "Invalid data type for 'version'");
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QString("3"));
  }

  void writeCreatesTheStore() {
    const test_support::TempHive temp;
    tuner::WriteSetting(tuner::kPort, "7");
    // One write must make the file, the header, the key and the value.
    QCOMPARE(temp.Read(), kHead + "\"port\"=\"7\"\n");
    tuner::WriteSetting(tuner::kPort, "8");
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QString("8"));  // read anew, never cached
    // Replaces the file without going through the store's functions. The port was 8 a moment ago,
    // so a remembered value would show up here instead of 3.
    temp.Write(kIdentified);
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QString("3"));
  }

  void deletesValues() {
    const test_support::TempHive temp(kIdentified);
    tuner::DeleteSetting(tuner::kVersion);
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QString());
    // Deleting a value that is already gone is no error.
    QCOMPARE(ErrorOf([] { tuner::DeleteSetting(tuner::kVersion); }), QString());
    // The comparison is byte for byte: the version line goes, and the lines before it keep their
    // text and order.
    QCOMPARE(temp.Read(), kChosen + "\"modem\"=\"KTRV2\"\n");
  }

  void deleteWithoutStoreCreatesNothing() {
    const test_support::TempHive temp;
    tuner::DeleteSetting(tuner::kModem);
    QVERIFY(!QFile::exists(temp.Path()));
  }

  // The dialog's save: its writes and deletions in one step; the store ends in state 2.
  void groupEditInOneStep() {
    const test_support::TempHive temp(kIdentified);
    QVERIFY(tuner::EditStore([](tuner::StoreEdit& store) {
      store.Write(tuner::kPath, "\\SYSTEM\\X\\0000");
      store.Write(tuner::kPort, "0");
      store.Write(tuner::kKlas, "0");
      store.Delete(tuner::kModem);
      store.Delete(tuner::kVersion);
    }));
    // The three values are replaced where they stood and both deleted lines are gone, which leaves
    // the same shape as kChosen.
    QCOMPARE(temp.Read(), kHead +
                              "\"path\"=\"\\\\SYSTEM\\\\X\\\\0000\"\n\"port\"=\"0\"\n"
                              "\"klas\"=\"0\"\n");
    QCOMPARE(tuner::ModemKeyPath(), QString("\\SYSTEM\\X\\0000"));
  }

  // Mode bits decide, so this holds for root too: no write permission bit means read-only.
  void unwritableStoreIsLeftSilently_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only hive file") << false;
    QTest::newRow("read-only folder") << true;
  }
  void unwritableStoreIsLeftSilently() {
    QFETCH(bool, folder);
    const test_support::TempHive temp(kIdentified);
    const QString locked = folder ? temp.Folder() : temp.Path();
    // The folder keeps its search bits (0555), so the hive inside can still be opened for the
    // reads at the end.
    SetMode(locked, folder ? 0555 : 0444);
    // Declared after temp, so it runs before temp is destroyed, even when a failed check returns
    // early. While the folder is at 0555, an ordinary user cannot remove the file in it.
    const auto restore = qScopeGuard([&] { SetMode(locked, folder ? 0755 : 0644); });
    // EditStore tells its caller by returning false, whereas the single write and delete below
    // give no sign at all.
    QVERIFY(!tuner::EditStore([](tuner::StoreEdit& store) { store.Write(tuner::kPort, "9"); }));
    QCOMPARE(ErrorOf([] { tuner::WriteSetting(tuner::kPort, "9"); }), QString());
    QCOMPARE(ErrorOf([] { tuner::DeleteSetting(tuner::kModem); }), QString());
    QCOMPARE(temp.Read(), kIdentified);
    QCOMPARE(tuner::ReadSetting(tuner::kModem), QString("KTRV2"));
  }

  void hiveThatCannotBeCreatedIsLeftSilently() {
    const test_support::TempHive temp;
    temp.Write("a file where the folder should be");
    // The new hive path lies beneath a regular file, so neither its folder nor the hive can be
    // made there, whatever the user's rights.
    qputenv("VYRO_HKLM", QFile::encodeName(temp.Path() + "/hklm.reg"));
    QCOMPARE(ErrorOf([] { tuner::WriteSetting(tuner::kPort, "1"); }), QString());
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QString());
  }

  void brokenHiveIsReported() {
    const test_support::TempHive temp(kHead + "port=3\n");
    const QString message =
        QStringLiteral("Cannot read the registry file %1: line 4 is not valid").arg(temp.Path());
    QCOMPARE(ErrorOf([] { tuner::ReadSetting(tuner::kPort); }), message);
    QCOMPARE(ErrorOf([] { tuner::WriteSetting(tuner::kPort, "1"); }), message);
    QCOMPARE(ErrorOf([] { tuner::DeleteSetting(tuner::kPort); }), message);
    // The refused write and deletion must leave the broken text as it was, so that nothing in it
    // is lost.
    QCOMPARE(temp.Read(), kHead + "port=3\n");
    // At start it is said once, with what follows for the user.
    QVERIFY(tuner::StoreProblem().value_or(QString()).startsWith(message + "\n\n"));
  }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
