/*
 * Checks how the modem's USERINIT registry value is loaded into a line edit, stored from it,
 * cleared and extended, using a temporary hive. Before each case init() makes a new hive, a box
 * recorder and an edit holding "typed"; Prepare() then writes the modem's key and points the path
 * setting at it, which is how the tested functions find the key. Outcomes are checked in the edit,
 * the registry, the recorded boxes and the text of a thrown error. An edit that still reads
 * "typed" was left alone.
 */
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "tests/support/errors.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/registers/init_string.h"

using platform::registry::Access;
using platform::registry::Key;

using test_support::ErrorOf;

namespace {

// The leading backslash matters: the same string serves as the path setting, as the argument of
// Key::Open, and as the tail of "[HKEY_LOCAL_MACHINE" in the hive text.
const QString kModemKey = QStringLiteral(
    "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000");

// A hive with the modem's key holding `entries` (no key at all for a null array).
QByteArray HiveWithModemKey(const QByteArray& entries) {
  QByteArray text = "REGEDIT4\n\n";
  // Null and empty differ here: QByteArray() leaves the key out, while QByteArray("") would write
  // the key with no values.
  if (!entries.isNull())
    text += "[HKEY_LOCAL_MACHINE" + kModemKey.toUtf8() + "]\n" + entries + "\n";
  return text;
}

// An empty optional is not an empty string, so comparing with an optional that holds "" proves
// that the value exists and is blank.
std::optional<QString> StoredUserInit() {
  const auto key = Key::Open(kModemKey, Access::kRead);
  return key ? key->ReadString(QStringLiteral("USERINIT")) : std::nullopt;
}

// A failing QVERIFY returns from this helper only: the case is marked as failed, but its remaining
// lines still run. Call it after Prepare(), which has to write to the file.
void MakeReadOnly(const QString& file) {
  QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

}  // namespace

class TestInitString : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::RecordingBoxes> boxes_;
  std::unique_ptr<QLineEdit> edit_;

  // The store names the modem key; `entries` fill that key.
  void Prepare(const QByteArray& entries) {
    // The hive text goes in first because the path setting is then added to that same store.
    hive_->Write(HiveWithModemKey(entries));
    tuner::WriteSetting(tuner::kPath, kModemKey);
  }

 private slots:
  // QtTest runs this before every data row too, so no row inherits a changed edit or a read-only
  // hive.
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    boxes_ = std::make_unique<test_support::RecordingBoxes>();
    edit_ = std::make_unique<QLineEdit>(QStringLiteral("typed"));
  }
  void cleanup() {
    edit_.reset();
    boxes_.reset();
    hive_.reset();
  }

  void Load_data() {
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("string") << QByteArray("\"USERINIT\"=\"S11=70\"") << "S11=70"
                            << "";
    // Each character takes two bytes, low byte first, and a zero pair ends the text. That pair
    // must not reach the edit.
    QTest::newRow("expandable string read as text")
        << QByteArray("\"USERINIT\"=hex(2):41,00,54,00,4d,00,30,00,00,00") << "ATM0"
        << "";
    QTest::newRow("no value empties the box") << QByteArray("\"Model\"=\"M\"") << ""
                                              << "";
    QTest::newRow("key missing: created, box emptied") << QByteArray() << ""
                                                       << "";
    // The type error leaves as an exception before the edit is touched, whereas a missing value
    // counts as an empty string.
    QTest::newRow("other type: error, box kept")
        << QByteArray("\"USERINIT\"=dword:00000005") << "typed"
        << "Invalid data type for 'USERINIT'";
  }
  void Load() {
    QFETCH(QByteArray, entries);
    QFETCH(QString, text);
    QFETCH(QString, error);
    Prepare(entries);
    QCOMPARE(ErrorOf([&] { tuner::ReadInitString(edit_.get(), *boxes_); }), error);
    QCOMPARE(edit_->text(), text);
    // For the row without a key this shows that loading created it.
    QVERIFY(Key::Open(kModemKey, Access::kRead));
    QVERIFY(boxes_->boxes.isEmpty());
  }

  // A key that cannot be opened with full access reads as empty, without a message.
  void LoadFromStoreThatCannotBeWritten() {
    // The key holds a real value, so an empty edit can only come from the failed opening. The call
    // is made without ErrorOf, as no exception is expected either.
    Prepare("\"USERINIT\"=\"S11=70\"");
    MakeReadOnly(hive_->Path());
    tuner::ReadInitString(edit_.get(), *boxes_);
    QCOMPARE(edit_->text(), QString());
    QVERIFY(boxes_->boxes.isEmpty());
  }

  void Store_data() {
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("text");
    QTest::newRow("replaces, exactly as shown")
        << QByteArray("\"USERINIT\"=\"old\"") << "AT S216=5S218=3+MS=V90,1,300,28800,300,56000";
    // Storing an empty edit must neither delete the value nor leave "old" in place.
    QTest::newRow("empty box: empty value kept") << QByteArray("\"USERINIT\"=\"old\"") << "";
    QTest::newRow("key missing: created") << QByteArray() << "S91=12";
  }
  void Store() {
    QFETCH(QByteArray, entries);
    QFETCH(QString, text);
    Prepare(entries);
    edit_->setText(text);
    tuner::WriteInitString(edit_.get(), *boxes_);
    QCOMPARE(StoredUserInit(), std::optional(text));
    QCOMPARE(edit_->text(), text);
  }

  void StoreIntoStoreThatCannotBeWritten() {
    Prepare("\"USERINIT\"=\"old\"");
    MakeReadOnly(hive_->Path());
    const QByteArray before = hive_->Read();
    // Loading from such a store is silent, but storing has to report the failure, or the user
    // would take the text for saved.
    QCOMPARE(ErrorOf([&] { tuner::WriteInitString(edit_.get(), *boxes_); }),
             QStringLiteral("Failed to set data for 'USERINIT'"));
    QCOMPARE(edit_->text(), QStringLiteral("typed"));
    QCOMPARE(hive_->Read(), before);
  }

  void ClearLeavesRegistryThenStoresEmpty() {
    Prepare("\"USERINIT\"=\"old\"");
    const QByteArray before = hive_->Read();
    // Clearing concerns the edit alone; the registry keeps "old" until the write that follows.
    tuner::ClearInitString(edit_.get());
    QCOMPARE(edit_->text(), QString());
    QCOMPARE(hive_->Read(), before);
    tuner::WriteInitString(edit_.get(), *boxes_);
    QCOMPARE(StoredUserInit(), std::optional(QString()));
  }

  // No modem chosen: neither operation may reach the registry root.
  void NoModemChosen_data() {
    // An empty path means that the setting is never written, not that it is written blank. The
    // other two rows hold one and two backslashes, paths that name no key below the root.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("store");
    QTest::newRow("load, no path") << "" << false;
    QTest::newRow("store, no path") << "" << true;
    QTest::newRow("load, path of the root") << "\\" << false;
    QTest::newRow("store, path of the root") << "\\\\" << true;
  }
  void NoModemChosen() {
    QFETCH(QString, path);
    QFETCH(bool, store);
    hive_->Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"port\"=\"1\"\n");
    if (!path.isEmpty()) tuner::WriteSetting(tuner::kPath, path);
    // Taken after the path setting is stored, so that any later difference comes from the tested
    // call.
    const QByteArray before = hive_->Read();
    if (store)
      tuner::WriteInitString(edit_.get(), *boxes_);
    else
      tuner::ReadInitString(edit_.get(), *boxes_);
    QCOMPARE(boxes_->Messages(), QStringList{tuner::kNoModemChosenMessage});
    QCOMPARE(edit_->text(), QStringLiteral("typed"));
    QCOMPARE(hive_->Read(), before);
  }

  void Append_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty box: fragment alone") << "" << QStringList{"S91=12"} << "S91=12";
    QTest::newRow("groups joined without separator")
        << "" << QStringList{"S216=5S218=3", "+MS=V90,1,300,28800,300,56000"}
        << "S216=5S218=3+MS=V90,1,300,28800,300,56000";
    // Appending does not look for a fragment that is already there: pressing twice gives it twice.
    QTest::newRow("same fragment twice") << "" << QStringList{"S11=70", "S11=70"} << "S11=70S11=70";
    // The blank in the result is the one typed after ATM0; appending adds none and trims none.
    QTest::newRow("after typed text") << "ATM0 " << QStringList{"S91=12"} << "ATM0 S91=12";
  }
  void Append() {
    QFETCH(QString, start);
    QFETCH(QStringList, fragments);
    QFETCH(QString, text);
    edit_->setText(start);
    for (const QString& fragment : fragments) tuner::AppendToInitString(edit_.get(), fragment);
    QCOMPARE(edit_->text(), text);
  }
};

QTEST_MAIN(TestInitString)
#include "test_init_string.moc"
