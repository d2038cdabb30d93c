// Keys and values of the hive file: where it lives, opening, typed reads, writes that keep what
// they do not touch, hives that cannot be written, and hives that cannot be parsed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <functional>

#include "platform/error.h"
#include "platform/posix/lock_holder.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/registry.h"
#include "tests/support/errors.h"
#include "tests/support/file_access.h"
#include "tests/support/flock_holder.h"
#include "tests/support/hang_guard.h"
#include "tests/support/test_env.h"

using platform::registry::Access;
using platform::registry::Key;

using test_support::ErrorOf;

namespace {

// Tests the hive through Key, EditHive and the start-up checks, each on a temporary file;
// VYRO_HKLM names the hive, so a test can point it elsewhere. Many tests start from kStore, act,
// and compare the bytes, the inode or the leftover files, because a save puts a new file in place
// and a call without changes must not save. Read-only modes are put back by scope guards. kStore
// mixes value types, uneven spacing, a continued line and a comment, so that a save touching more
// than its own line shows.
const QByteArray kStore(
    "REGEDIT4\n"
    "\n"
    "; kept as written\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"
    "\"path\"=\"\\\\System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Modem\\\\0000\"\n"
    "\"n\" = dword:1F\n"
    "\"b\"=hex:01,\\\n"
    "    02\n"
    "\"e\"=hex(2):25,00,41,00,25,00,00,00\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
    "\"/dev/pts/3\"=\"COM3\"\n");

// For tests that need an open key but do not test opening. The key has to exist, as nothing is
// created here; if it cannot be opened the program ends, so callers need no check.
Key OpenFull(const QString& path = QStringLiteral("\\SOFTWARE\\QELT")) {
  std::optional<Key> key = Key::Open(path, Access::kFull);
  if (!key) qFatal("cannot open %s", qPrintable(path));
  return *key;
}

// Gives 0 when nothing is at the path. A save replaces the file, so a changed inode shows a
// rewrite even where the bytes are the same.
ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Files of the folder other than the hive and its lock: leftovers of a save.
QStringList Leftovers(const QString& folder) {
  // Hidden files are listed too, so a temporary file whose name begins with a dot does not go
  // unseen.
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  names.removeAll("hklm.reg");
  names.removeAll("hklm.reg.lock");
  return names;
}

// 07777 drops the file type and keeps the permission bits. 0 also stands for a missing file.
mode_t Mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void SetMode(const QString& path, mode_t mode) {
  QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

}  // namespace

class TestRegistry : public QObject {
  Q_OBJECT

 private slots:
  void hivePathFollowsTheEnvironment_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    // VYRO_HKLM is the whole file name, while XDG_CONFIG_HOME is a folder to which vyro/hklm.reg
    // is added.
    QTest::newRow("VYRO_HKLM first") << "/h/x.reg"
                                     << "/c"
                                     << "/h/x.reg";
    QTest::newRow("XDG_CONFIG_HOME") << ""
                                     << "/c"
                                     << "/c/vyro/hklm.reg";
    // A relative folder would move with the directory the program is started in, so it counts as
    // not set.
    QTest::newRow("relative XDG_CONFIG_HOME is ignored")
        << ""
        << "rel" << home + "/.config/vyro/hklm.reg";
    QTest::newRow("neither") << ""
                             << "" << home + "/.config/vyro/hklm.reg";
  }
  void hivePathFollowsTheEnvironment() {
    QFETCH(QString, own);
    QFETCH(QString, config);
    QFETCH(QString, expected);
    const QByteArray old_own = qgetenv("VYRO_HKLM");
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    // A failed QCOMPARE leaves the function at once. Without the guard the changed variables would
    // stay in place for the tests that follow.
    const auto restore = qScopeGuard([&] {
      qputenv("VYRO_HKLM", old_own);
      qputenv("XDG_CONFIG_HOME", old_config);
    });
    qputenv("VYRO_HKLM", own.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    QCOMPARE(platform::registry::HivePath(), expected);
  }

  void opensAsTheStateAllows_data() {
    QTest::addColumn<bool>("file");  // whether the hive file exists
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("rewritten");
    const QString store("\\SOFTWARE\\QELT");
    QTest::newRow("read, no file") << false << store << false << false << false << false;
    QTest::newRow("read, missing key")
        << true << "\\SOFTWARE\\Nope" << false << false << false << false;
    QTest::newRow("read, key") << true << store << false << false << true << false;
    QTest::newRow("read, key in other case")
        << true << "software\\qelt" << false << false << true << false;
    // kStore has no section for DEVICEMAP itself; the key exists because SERIALCOMM lies below it.
    QTest::newRow("read, key named only by a key below")
        << true << "\\HARDWARE\\DEVICEMAP" << false << false << true << false;
    QTest::newRow("read, root") << true << "\\" << false << false << true << false;
    QTest::newRow("full, no file") << false << store << true << false << false << false;
    // Full access alone does not create a key; that takes the create flag as well.
    QTest::newRow("full, missing key")
        << true << "\\SOFTWARE\\Nope" << true << false << false << false;
    QTest::newRow("full, key") << true << store << true << false << true << false;
    QTest::newRow("create, key") << true << store << true << true << true << false;
    // The file is rewritten only in this row and the next, where create finds something missing.
    QTest::newRow("create, no file") << false << store << true << true << true << true;
    QTest::newRow("create, missing key")
        << true << "\\SOFTWARE\\New" << true << true << true << true;
    // The key already exists through the one below it, so no section is added and the file stays.
    QTest::newRow("create, key named only by a key below")
        << true << "\\HARDWARE\\DEVICEMAP" << true << true << true << false;
  }
  void opensAsTheStateAllows() {
    QFETCH(bool, file);
    QFETCH(QString, path);
    QFETCH(bool, full);
    QFETCH(bool, create);
    QFETCH(bool, opened);
    QFETCH(bool, rewritten);
    // With empty content TempHive makes no file at all, which is the "no file" case.
    const test_support::TempHive hive(file ? kStore : QByteArray());
    const ino_t before = Inode(hive.Path());
    const std::optional<Key> key = Key::Open(path, full ? Access::kFull : Access::kRead, create);
    QCOMPARE(key.has_value(), opened);
    // Inode gives 0 for a missing file, so making the hive counts as a rewrite too.
    QCOMPARE(Inode(hive.Path()) != before, rewritten);
    QCOMPARE(QFile::exists(hive.Path()), file || rewritten);
    if (!key) return;
    // The key's path gets one leading backslash and keeps the caller's case: "software\qelt"
    // becomes "\software\qelt", and the root is a single backslash.
    QCOMPARE(key->Path(), QStringLiteral("\\") + path.split('\\', Qt::SkipEmptyParts).join('\\'));
    // Opened afresh, so the new key has to be in the file and not only in the returned object.
    if (rewritten) QVERIFY(Key::Open(path, Access::kRead));
  }

  void createsFolderFileAndKey() {
    const test_support::TempHive hive;
    // Neither a nor a/b exists, so both folders have to be made along with the file.
    const QString deep = hive.Folder() + "/a/b/hklm.reg";
    qputenv("VYRO_HKLM", QFile::encodeName(deep));
    std::optional<Key> key = Key::Open("\\SOFTWARE\\QELT", Access::kFull, true);
    QVERIFY(key);
    key->WriteString("port", "3");
    QFile file(deep);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // SOFTWARE gets no section of its own: the one for QELT implies it.
    QCOMPARE(file.readAll(),
             QByteArray("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"port\"=\"3\"\n"));
    QCOMPARE(Mode(deep), mode_t(0644));
  }

  // A key and its values land in one save: a reader never sees the key without them.
  void createsAKeyWithItsValuesOnce() {
    const test_support::TempHive hive(kStore);
    QVERIFY(Key::CreateWithStrings("\\SOFTWARE\\Modems\\0000",
                                   {{"Model", "Zentrik KTRV2"}, {"USERINIT", ""}}));
    const auto key = Key::Open("\\SOFTWARE\\Modems\\0000", Access::kRead);
    QVERIFY(key);
    QCOMPARE(key->ValueNames(), QStringList({"Model", "USERINIT"}));
    // An empty string is a stored value, not a missing one, which would read as nullopt.
    QCOMPARE(key->ReadString("USERINIT"), QString(""));
    const QByteArray before = hive.Read();
    // An existing key is refused rather than merged, so its Model stays. A name with a line break
    // refuses the whole new key.
    QVERIFY(!Key::CreateWithStrings("\\SOFTWARE\\Modems\\0000", {{"Model", "other"}}));
    QVERIFY(!Key::CreateWithStrings("\\SOFTWARE\\Modems\\0001", {{"bad\nname", "x"}}));
    QCOMPARE(hive.Read(), before);
  }

  // A step of several changes is one save: all of it lands, or (the step throws, the hive cannot
  // be written) none of it.
  void editsSeveralValuesInOneSave() {
    const test_support::TempHive hive(kStore);
    const ino_t before = Inode(hive.Path());
    using platform::registry::EditOutcome;
    using platform::registry::HiveEdit;
    // The steps work on one state of the hive. "PATH" removes "path", as names match in any case,
    // and the write to New\Key makes that key.
    const auto outcome = platform::registry::EditHive([](HiveEdit& edit) {
      edit.WriteString("\\SOFTWARE\\QELT", "port", "4");
      edit.WriteString("\\SOFTWARE\\QELT", "klas", "2");
      edit.DeleteValue("\\SOFTWARE\\QELT", "PATH");
      edit.WriteString("\\SOFTWARE\\New\\Key", "a", "1");
    });
    QCOMPARE(outcome, EditOutcome::kSaved);
    QVERIFY(Inode(hive.Path()) != before);
    const Key store = OpenFull();
    // path is gone, the others keep their order, and new values go to the end in the order they
    // were written.
    QCOMPARE(store.ValueNames(), QStringList({"n", "b", "e", "port", "klas"}));
    QCOMPARE(Key::Open("\\SOFTWARE\\New\\Key", Access::kRead)->ReadString("a"), QString("1"));

    const QByteArray saved = hive.Read();
    const ino_t saved_inode = Inode(hive.Path());
    // Deleting a value or looking into a key that is not there changes nothing, so no save is made
    // and the inode stays.
    QCOMPARE(platform::registry::EditHive([](HiveEdit& edit) {
               edit.DeleteValue("\\SOFTWARE\\QELT", "missing");
               edit.DeleteValue("\\SOFTWARE\\Missing", "a");
             }),
             EditOutcome::kUnchanged);
    QCOMPARE(Inode(hive.Path()), saved_inode);

    // The first write is valid and the second throws. port must not become 5, so changes made
    // before the error are dropped with it.
    QCOMPARE(ErrorOf([] {
               platform::registry::EditHive([](HiveEdit& edit) {
                 edit.WriteString("\\SOFTWARE\\QELT", "port", "5");
                 edit.WriteString("\\SOFTWARE\\QELT", "bad\nname", "x");
               });
             }),
             "Failed to set data for 'bad\nname'");
    QCOMPARE(hive.Read(), saved);

    // A folder without write permission is reported as an outcome here, whereas Key::WriteString
    // throws in the same state.
    SetMode(hive.Folder(), 0555);
    // Declared after the hive and so run before it goes: the folder is writable again when its
    // files are to be removed.
    const auto restore = qScopeGuard([&] { SetMode(hive.Folder(), 0755); });
    QCOMPARE(platform::registry::EditHive(
                 [](HiveEdit& edit) { edit.WriteString("\\SOFTWARE\\QELT", "port", "6"); }),
             EditOutcome::kNotWritable);
    QCOMPARE(hive.Read(), saved);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  void readsStrings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("string") << "path"
                            << "\\System\\CurrentControlSet\\Services\\Class\\Modem\\0000"
                            << "";
    QTest::newRow("name in other case")
        << "PATH"
        << "\\System\\CurrentControlSet\\Services\\Class\\Modem\\0000"
        << "";
    // The text comes back with its percent signs; nothing in it is expanded.
    QTest::newRow("expandable string") << "e"
                                       << "%A%"
                                       << "";
    // A missing value is no error. The null text in this row stands for nullopt.
    QTest::newRow("missing") << "nope" << QString() << "";
    QTest::newRow("dword") << "n"
                           << ""
                           << "Invalid data type for 'n'";
    // A value of another type is an error, not a missing value. The message repeats the name as
    // the caller wrote it, B and not b.
    QTest::newRow("binary") << "B"
                            << ""
                            << "Invalid data type for 'B'";
  }
  void readsStrings() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const test_support::TempHive hive(kStore);
    const Key key = *Key::Open("\\SOFTWARE\\QELT", Access::kRead);
    std::optional<QString> read;
    QCOMPARE(ErrorOf([&] { read = key.ReadString(name); }), error);
    // After an error nothing was read, so the text is compared only in rows without one. A null
    // text is turned into nullopt to keep it apart from an empty string.
    if (error.isEmpty()) QCOMPARE(read, text.isNull() ? std::nullopt : std::optional(text));
  }

  void listsValuesAndSubkeys() {
    const test_support::TempHive hive(kStore);
    QCOMPARE(Key::Open("\\SOFTWARE\\QELT", Access::kRead)->ValueNames(),
             QStringList({"path", "n", "b", "e"}));
    // The empty path is the root, just as a single backslash is.
    const Key root = *Key::Open("", Access::kRead);
    // Neither has a section of its own; the names come from the keys below, in file order and not
    // sorted.
    QCOMPARE(root.SubKeyNames(), QStringList({"SOFTWARE", "HARDWARE"}));
    QCOMPARE(root.SubKeyCount(), 2);
    // Only direct children are listed: DEVICEMAP, but not the SERIALCOMM below it.
    QCOMPARE(Key::Open("\\hardware", Access::kRead)->SubKeyNames(), QStringList({"DEVICEMAP"}));
  }

  // A hive that another program filled: every key is found and listed, and a write changes its
  // own line alone.
  void largeHiveIsReadAndKeptWhole() {
    constexpr int kKeys = 100000;
    QByteArray text = "REGEDIT4\n";
    for (int i = 0; i < kKeys; ++i)
      text += "\n[HKEY_LOCAL_MACHINE\\Filled\\K" + QByteArray::number(i) + "]\n\"v\"=\"" +
              QByteArray::number(i) + "\"\n";
    const test_support::TempHive hive(text);
    QCOMPARE(Key::Open("\\FILLED", Access::kRead)->SubKeyCount(), kKeys);
    QCOMPARE(Key::Open("\\filled\\k99999", Access::kRead)->ReadString("V"), QString("99999"));
    OpenFull("\\Filled\\K5").WriteString("V", "five");
    // The write went to "V", but the line keeps the spelling "v" it had. The bracket after K5
    // makes the pattern fit one section, not K50 or K500.
    QCOMPARE(hive.Read(), text.replace("K5]\n\"v\"=\"5\"", "K5]\n\"v\"=\"five\""));
  }

  // A large hive read ahead as the program starts: a read then finds the file as it is, also
  // where it changed since the read ahead began, and one that cannot be parsed is reported there.
  void hiveReadAheadGivesTheFileAsItIs() {
    QByteArray text = "REGEDIT4\n";
    for (int i = 0; i < 5000; ++i)
      text += "\n[HKEY_LOCAL_MACHINE\\Filled\\K" + QByteArray::number(i) + "]\n\"v\"=\"" +
              QByteArray::number(i) + "\"\n";
    const test_support::TempHive hive;
    // Dates the file an hour back at every write, so that changed content does not stand out by a
    // recent time.
    const auto write_dated_earlier = [&](const QByteArray& content) {
      hive.Write(content);
      QFile file(hive.Path());
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                               QFileDevice::FileModificationTime));
    };
    write_dated_earlier(text);
    platform::registry::ReadHiveAhead();
    // The open follows at once, with no wait for the reading ahead to end.
    QCOMPARE(Key::Open("\\filled\\k4999", Access::kRead)->ReadString("v"), QString("4999"));

    platform::registry::ReadHiveAhead();
    // The file changes after the read ahead was started. Late is only in the new content, so an
    // answer from the earlier one would fail.
    write_dated_earlier(text + "\n[HKEY_LOCAL_MACHINE\\Filled\\Late]\n");
    QVERIFY(Key::Open("\\Filled\\Late", Access::kRead));

    // zz is no number, so this line cannot be parsed. ReadHiveAhead itself reports nothing; the
    // error comes from the open that follows.
    write_dated_earlier(text + "\"port\"=dword:zz\n");
    platform::registry::ReadHiveAhead();
    const QString error = ErrorOf([] { Key::Open("\\Filled", Access::kRead); });
    QVERIFY2(error.startsWith(
                 QStringLiteral("Cannot read the registry file %1: line ").arg(hive.Path())),
             qPrintable(error));
  }

  // A writer waits a bounded time for the lock that another process holds, then says which file
  // is locked and by whom; nothing is written.
  void heldLockIsNamedAndNothingIsWritten() {
    const test_support::TempHive hive(kStore);
    // The lock is a file beside the hive. A save replaces the hive, so a lock on the hive itself
    // would stay with the old file.
    const QString lock = hive.Path() + ".lock";
    const test_support::FlockHolder holder(lock);
    // The holder is a process of its own and takes a moment to start. Without this wait the write
    // could get the lock first.
    QTRY_VERIFY(platform::posix::HolderOf(lock));
    // The message names the lock file, the holder's pid and the hive. The writer gives up only
    // after 5 s, so the test takes about that long.
    QCOMPARE(ErrorOf([] { OpenFull().WriteString("port", "7"); }),
             QStringLiteral("Файл %1 заблокирован процессом %2 (flock) дольше 5 с: реестр %3 не "
                            "записан.")
                 .arg(lock)
                 .arg(holder.Pid())
                 .arg(hive.Path()));
    QCOMPARE(hive.Read(), kStore);
  }

  // A lock let go within the wait is taken, and the write is made.
  void lockLetGoInTimeIsTaken() {
    const test_support::TempHive hive(kStore);
    const QString lock = hive.Path() + ".lock";
    // This holder lets go by itself while the writer is still waiting.
    const test_support::FlockHolder holder(lock, 1);
    // The lock has to be seen as held first, or the write would not have to wait at all.
    QTRY_VERIFY(platform::posix::HolderOf(lock));
    OpenFull().WriteString("port", "7");
    QCOMPARE(OpenFull().ReadString("port"), QString("7"));
  }

  void writesAndDeletesKeepingTheRest() {
    const test_support::TempHive hive(kStore);
    // A path in another case and without the leading backslash opens the same key.
    Key key = OpenFull("software\\QELT");
    key.WriteString("PATH", "\\new \"quoted\"");
    key.WriteString("version", "or1");
    QByteArray expected = kStore;
    // The value changes in its own place and under its old spelling, though the write said "PATH".
    // Backslashes and quotes are stored with a backslash in front.
    expected.replace(
        "\"path\"=\"\\\\System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Modem\\\\0000\"",
        "\"path\"=\"\\\\new \\\"quoted\\\"\"");
    // A new value goes after the last one of its section, before the blank line, and not to the
    // end of the file.
    expected.replace("00,00,00\n", "00,00,00\n\"version\"=\"or1\"\n");
    QCOMPARE(hive.Read(), expected);
    QCOMPARE(key.ReadString("path"), QString("\\new \"quoted\""));

    key.DeleteValue("N");
    // The whole line goes, and the lines around it keep their spacing.
    expected.replace("\"n\" = dword:1F\n", "");
    QCOMPARE(hive.Read(), expected);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  void keepsTextsWithLineBreaks() {
    const test_support::TempHive hive(kStore);
    Key key = OpenFull();
    // A name with a line break is refused, but a text with one has to be kept. It must be stored
    // so that the lines after it can still be read.
    key.WriteString("init", "AT\r\nS0=1");
    QCOMPARE(key.ReadString("init"), QString("AT\r\nS0=1"));
    QVERIFY(Key::Open("\\SOFTWARE\\QELT", Access::kRead));  // the file still parses
  }

  void deletingAMissingValueLeavesTheFile() {
    const test_support::TempHive hive(kStore);
    const ino_t before = Inode(hive.Path());
    Key key = OpenFull();
    // Deleting what is not there is neither an error nor a reason to save.
    key.DeleteValue("nope");
    QCOMPARE(Inode(hive.Path()), before);
    QCOMPARE(hive.Read(), kStore);
  }

  void refusesWritesAndNamesItCannotStore() {
    const test_support::TempHive hive(kStore);
    // The file may be written here; it is the read access of the key that refuses both calls.
    Key read_only = *Key::Open("\\SOFTWARE\\QELT", Access::kRead);
    QCOMPARE(ErrorOf([&] { read_only.WriteString("port", "1"); }), "Failed to set data for 'port'");
    QCOMPARE(ErrorOf([&] { read_only.DeleteValue("path"); }), "Failed to set data for 'path'");
    Key key = OpenFull();
    QCOMPARE(ErrorOf([&] { key.WriteString("a\nb", "1"); }), "Failed to set data for 'a\nb'");
    // For a key name that cannot be stored, Open gives no key, while WriteString throws for a
    // value name.
    QVERIFY(!Key::Open("\\SOFTWARE\\a\nb", Access::kFull, true));
    QCOMPARE(hive.Read(), kStore);
  }

  void writeToAVanishedKeyFails() {
    const test_support::TempHive hive(kStore);
    Key key = OpenFull("\\HARDWARE\\DEVICEMAP\\SERIALCOMM");
    const QByteArray without("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n");
    // The section disappears while the key object is still held. A write looks the key up in the
    // file as it is now and must not bring the section back.
    hive.Write(without);
    QCOMPARE(ErrorOf([&] { key.WriteString("/dev/pts/4", "COM4"); }),
             "Failed to set data for '/dev/pts/4'");
    QCOMPARE(hive.Read(), without);
  }

  // Mode bits decide, so that these hold for root (as in CI) as well: a file or folder without
  // any write permission is read-only, as with a read-only attribute.
  void readOnlyHiveIsNotWritten_data() {
    QTest::addColumn<bool>("folder");  // the folder is read-only rather than the file
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
  }
  void readOnlyHiveIsNotWritten() {
    QFETCH(bool, folder);
    const test_support::TempHive hive(kStore);
    // Opened before the mode changes, so that writes through a key that already has full access
    // are tested as well as new opens.
    Key key = OpenFull();
    const QString locked = folder ? hive.Folder() : hive.Path();
    // Replacing a file takes rights on its folder, not on the file. A hive with mode 0444 is
    // therefore left alone only if its own mode is looked at too.
    SetMode(locked, folder ? 0555 : 0444);
    const auto restore = qScopeGuard([&] { SetMode(locked, folder ? 0755 : 0644); });
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kFull));
    QVERIFY(!Key::Open("\\SOFTWARE\\New", Access::kFull, true));
    QVERIFY(!Key::CreateWithStrings("\\SOFTWARE\\New", {{"a", "1"}}));
    QVERIFY(Key::Open("\\SOFTWARE\\QELT", Access::kRead));
    QCOMPARE(ErrorOf([&] { key.WriteString("port", "2"); }), "Failed to set data for 'port'");
    QCOMPARE(ErrorOf([&] { key.DeleteValue("path"); }), "Failed to set data for 'path'");
    QCOMPARE(hive.Read(), kStore);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  void folderThatIsAFileCannotHoldAHive() {
    const test_support::TempHive hive;
    hive.Write("not a folder");
    // The hive's folder is now the name of a regular file. No key is opened and, even with create,
    // the file in the way is not replaced.
    qputenv("VYRO_HKLM", QFile::encodeName(hive.Path() + "/hklm.reg"));
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kRead));
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kFull, true));
    QCOMPARE(hive.Read(), QByteArray("not a folder"));
  }

  void unreadableHiveOpensNoKey() {
    const test_support::TempHive hive(kStore);
    // 0200 allows writing but not reading. A save has to keep the rest of the hive, which cannot
    // be read, so create must fail as well.
    SetMode(hive.Path(), 0200);
    const auto restore = qScopeGuard([&] { SetMode(hive.Path(), 0644); });
    // Root reads a file whatever its mode, so without this the test would prove nothing when run
    // as root.
    const test_support::WithoutRootFileAccess as_a_user;
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kRead));
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kFull, true));
    QCOMPARE(hive.Read(), QByteArray());  // as a user, the test cannot read it either
  }

  // What start-up says about a hive it cannot use: the file's name and why.
  void hiveProblemNamesTheFile_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("problem");  // "%1" stands for the hive's path
    QTest::newRow("no hive yet") << "missing" << QString();
    QTest::newRow("readable") << "readable" << QString();
    QTest::newRow("empty file") << "empty" << QString();
    QTest::newRow("cannot be parsed") << "broken"
                                      << "Cannot read the registry file %1: line 3 is not valid";
    QTest::newRow("may not be read") << "unreadable"
                                     << "Cannot read the registry file %1: Permission denied";
    QTest::newRow("write-only") << "write-only"
                                << "Cannot read the registry file %1: Permission denied";
    QTest::newRow("a folder in its place") << "folder"
                                           << "Cannot read the registry file %1: Is a directory";
    QTest::newRow("a FIFO in its place") << "fifo"
                                         << "Cannot read the registry file %1: not a regular file";
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "Cannot read the registry file %1: not a regular file";
  }
  void hiveProblemNamesTheFile() {
    QFETCH(QString, state);
    QFETCH(QString, problem);
    const test_support::TempHive hive;
    if (state == "readable") hive.Write(kStore);
    if (state == "empty") hive.Write(QByteArray());
    if (state == "broken") hive.Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n");
    if (state == "unreadable" || state == "write-only") {
      hive.Write(kStore);
      SetMode(hive.Path(), state == "unreadable" ? 0 : 0200);
    }
    const auto restore = qScopeGuard([&] {
      if (state == "unreadable" || state == "write-only") SetMode(hive.Path(), 0644);
    });
    if (state == "folder") QVERIFY(QDir().mkpath(hive.Path()));
    const QByteArray path = QFile::encodeName(hive.Path());
    if (state == "fifo") QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    if (state == "zero") QVERIFY(QFile::link("/dev/zero", hive.Path()));
    const test_support::WithoutRootFileAccess as_a_user;
    std::optional<QString> found;
    // Opening a FIFO without a writer would block, hence the limit of one second. The last
    // function opens the FIFO for both directions, which frees a blocked open.
    QVERIFY2(test_support::ReturnsWithin(
                 std::chrono::seconds(1), [&] { found = platform::registry::HiveProblem(); },
                 [&] { ::close(::open(path.constData(), O_RDWR | O_NONBLOCK)); }),
             "reading the hive blocked");
    // No problem is expected as an empty text, and nullopt is turned into the same.
    QCOMPARE(found.value_or(QString()), problem.isEmpty() ? QString() : problem.arg(hive.Path()));
    // Nor is anything written in its place.
    if (state == "fifo" || state == "zero") {
      // Opening with create must give the same message as an error and must not put a hive in
      // place of the FIFO or the link.
      QCOMPARE(ErrorOf([] { Key::Open("\\SOFTWARE\\QELT", Access::kFull, true); }),
               problem.arg(hive.Path()));
      QVERIFY(!QFileInfo(hive.Path()).isFile());
    }
  }

  // Whether a save could be made, told without making anything: a first start has neither the
  // hive nor its folder yet.
  void canSaveHive_data() {
    QTest::addColumn<QString>("hive");    // below the temporary folder
    QTest::addColumn<QString>("locked");  // made read-only there; empty: nothing
    QTest::addColumn<bool>("can_save");
    QTest::newRow("readable hive") << "hklm.reg"
                                   << "" << true;
    QTest::newRow("no hive yet") << "new.reg"
                                 << "" << true;
    QTest::newRow("no folder yet, two levels") << "a/b/hklm.reg"
                                               << "" << true;
    QTest::newRow("read-only hive") << "hklm.reg"
                                    << "hklm.reg" << false;
    // ro/a does not exist, so the answer depends on ro, the nearest folder that does. For a/b
    // above, that is the writable temporary folder.
    QTest::newRow("no folder yet, below a read-only one") << "ro/a/hklm.reg"
                                                          << "ro" << false;
    // hklm.reg is a regular file here, so nothing can be made below it.
    QTest::newRow("a file in place of the folder") << "hklm.reg/x.reg"
                                                   << "" << false;
  }
  void canSaveHive() {
    QFETCH(QString, hive);
    QFETCH(QString, locked);
    QFETCH(bool, can_save);
    const test_support::TempHive temp(kStore);
    QVERIFY(QDir(temp.Folder()).mkpath("ro"));
    if (!locked.isEmpty()) SetMode(temp.Folder() + "/" + locked, locked == "ro" ? 0555 : 0444);
    const auto restore = qScopeGuard([&] {
      if (!locked.isEmpty()) SetMode(temp.Folder() + "/" + locked, 0755);
    });
    qputenv("VYRO_HKLM", QFile::encodeName(temp.Folder() + "/" + hive));
    const QStringList before =
        QDir(temp.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(platform::registry::CanSaveHive(), can_save);
    // A folder a or a file new.reg made while checking would show up in this second listing.
    QCOMPARE(QDir(temp.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }

  // A hive read once and changed in place since, with the same size and its old modification
  // time put back: every read still sees the change.
  void seesAChangeMadeInPlace() {
    const test_support::TempHive hive(kStore);
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    const auto set_time = [&] {
      QFile file(hive.Path());
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
    };
    set_time();
    const Key store = *Key::Open("\\SOFTWARE\\QELT", Access::kRead);
    QCOMPARE(store.ReadString("path")->right(4), QStringLiteral("0000"));
    // Read a second time before the change, so that anything kept from the first read is already
    // in use.
    QCOMPARE(store.ReadString("path")->right(4), QStringLiteral("0000"));
    // 0000 and 0001 are equally long, so the size stays the same. With the old time put back as
    // well, neither size nor modification time tells of the change.
    hive.Write(QByteArray(kStore).replace("Modem\\\\0000", "Modem\\\\0001"));
    set_time();
    QCOMPARE(store.ReadString("path")->right(4), QStringLiteral("0001"));
  }

  void brokenHiveIsReportedAndNeverWritten() {
    const QByteArray broken(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"a\"=\"1\"\n"
        "\"port\"=dword:zz\n\"b\"=\"2\"\n");
    const test_support::TempHive hive(kStore);
    // Opened while the hive is still good, so that the calls on an existing key meet the broken
    // file as well.
    Key key = OpenFull();
    hive.Write(broken);
    const QString message =
        QStringLiteral("Cannot read the registry file %1: line 5 is not valid").arg(hive.Path());
    const std::function<void()> calls[] = {
        [] { Key::Open("\\SOFTWARE\\QELT", Access::kRead); },
        [] { Key::Open("\\SOFTWARE\\QELT", Access::kFull); },
        [] { Key::Open("\\SOFTWARE\\Other", Access::kFull, true); },
        [&] { key.ReadString("a"); },
        [&] { key.WriteString("a", "3"); },
        [&] { key.DeleteValue("a"); },
        [&] { key.ValueNames(); },
        [&] { key.SubKeyNames(); },
    };
    // New opens and calls on the old key give the same message, because the key goes by the file
    // as it is now.
    for (const auto& call : calls) QCOMPARE(ErrorOf(call), message);
    QCOMPARE(hive.Read(), broken);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  void emptyFileIsAnEmptyHive() {
    const test_support::TempHive hive;
    // Writing no bytes makes an empty file, which TempHive without content does not, so its
    // presence is checked next.
    hive.Write(QByteArray());
    QVERIFY(QFile::exists(hive.Path()));
    QVERIFY(!Key::Open("\\SOFTWARE\\QELT", Access::kRead));
    QVERIFY(Key::Open("\\SOFTWARE\\QELT", Access::kFull, true));
    // The header is added with the first key, so the result is the same as for a hive that did not
    // exist.
    QCOMPARE(hive.Read(), QByteArray("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"));
  }

  void folderInPlaceOfTheHiveIsReported() {
    const test_support::TempHive hive;
    QVERIFY(QDir().mkpath(hive.Path()));
    // This throws instead of giving no key, so that a folder is not taken for a hive that has yet
    // to be made.
    QCOMPARE(ErrorOf([] { Key::Open("\\SOFTWARE\\QELT", Access::kRead); }),
             QStringLiteral("Cannot read the registry file %1: Is a directory").arg(hive.Path()));
  }

  void saveKeepsModeAndLink() {
    const test_support::TempHive hive(kStore);
    // 0640 differs from the 0644 of a new hive, so the replacing file has to take over the mode of
    // the old one.
    SetMode(hive.Path(), 0640);
    const QString link = hive.Folder() + "/link.reg";
    QVERIFY(QFile::link(hive.Path(), link));
    qputenv("VYRO_HKLM", QFile::encodeName(link));
    // The hive now goes by the link's name. A save that replaced that name would turn the link
    // into a file and leave its target with the old content.
    OpenFull().WriteString("port", "5");
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(hive.Read().contains("\"port\"=\"5\""));
    QCOMPARE(Mode(hive.Path()), mode_t(0640));
  }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
