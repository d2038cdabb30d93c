// ctest label: slow
// Saving the hive: a failed or interrupted save leaves the old hive whole, and writers in several
// processes lose none of each other's changes.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "platform/registry/hive.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_text.h"
#include "platform/registry/registry.h"
#include "tests/support/test_env.h"

using namespace platform::registry;

namespace {

const QByteArray kOld("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"port\"=\"1\"\n");
const QByteArray kNew("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"port\"=\"2\"\n");
const QString kStore = QStringLiteral("\\SOFTWARE\\QELT");

QStringList Leftovers(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  names.removeAll("hklm.reg");
  names.removeAll("hklm.reg.lock");
  return names;
}

// Runs `work` in a child process; its exit code is 0 when it returned without an exception.
template <class Work>
pid_t Spawn(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 0;
    try {
      code = work() ? 0 : 2;
    } catch (...) {
      code = 1;
    }
    ::_exit(code);  // no exit handlers: they belong to the parent
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

class TestRegistrySave : public QObject {
  Q_OBJECT

 private slots:
  void failedSaveLeavesTheHive_data() {
    QTest::addColumn<qint64>("fail_after");
    QTest::newRow("nothing written") << qint64(0);
    QTest::newRow("part written") << qint64(10);
    QTest::newRow("last byte missing") << qint64(kNew.size() - 1);
  }
  void failedSaveLeavesTheHive() {
    QFETCH(qint64, fail_after);
    const test_support::TempHive hive(kOld);
    SaveFaults faults;
    faults.fail_after_bytes = fail_after;
    QVERIFY(!SaveAtomically(hive.Path(), kNew, faults));
    QCOMPARE(hive.Read(), kOld);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
    faults.fail_after_bytes = kNew.size();
    QVERIFY(SaveAtomically(hive.Path(), kNew, faults));
    QCOMPARE(hive.Read(), kNew);
  }

  void refusedRenameLeavesNoTemporaryFile() {
    const test_support::TempHive hive;
    QVERIFY(QDir().mkpath(hive.Path() + "/in-the-way"));
    QVERIFY(!SaveAtomically(hive.Path(), kNew));
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  // A writer killed after writing its temporary file, before the rename: the hive is the old one,
  // whole; the lock died with the writer; the next save clears what the writer left.
  void writerKilledMidSave() {
    const test_support::TempHive hive(kOld);
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t writer = Spawn([&] {
      ::close(ready[0]);
      const HiveLock lock(hive.Path());
      SaveFaults faults;
      faults.before_rename = [&](const QString&) {
        const char c = 1;
        if (::write(ready[1], &c, 1) == 1) ::pause();
      };
      return SaveAtomically(hive.Path(), kNew, faults);
    });
    ::close(ready[1]);
    pollfd wait_ready{ready[0], POLLIN, 0};
    const bool stopped = ::poll(&wait_ready, 1, 30000) == 1;
    ::kill(writer, SIGKILL);
    QCOMPARE(ExitCode(writer), 128 + SIGKILL);
    ::close(ready[0]);
    QVERIFY(stopped);

    QCOMPARE(hive.Read(), kOld);
    QCOMPARE(Leftovers(hive.Folder()).size(), 1);
    QCOMPARE(Key::Open(kStore, Access::kRead)->ReadString("port"), QString("1"));
    Key::Open(kStore, Access::kFull)->WriteString("klas", "2");
    QCOMPARE(hive.Read(), kOld + "\"klas\"=\"2\"\n");
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  // A thousand writers, each killed at a random moment of its one write (a fixed seed makes the
  // moments repeatable): after every kill the hive parses and holds every value whose write had
  // returned; the value being written is either its old or its new self. The first names are
  // new values, the later ones replace earlier ones.
  void writersKilledAtRandomMomentsLoseNoReturnedWrite() {
    const test_support::TempHive hive(kOld);
    constexpr int kWrites = 1000;
    constexpr int kNames = 100;
    const auto name_of = [](int i) { return QStringLiteral("v%1").arg(i % kNames); };
    const auto data_of = [](int i) { return QStringLiteral("write %1 of the run").arg(i); };

    // A writer: tells it is about to write, writes, tells the write returned.
    struct Writer {
      pid_t pid;
      int link;
    };
    const auto start_writer = [&](const QString& name, const QString& data) {
      int link[2];
      if (::pipe(link) != 0) return Writer{-1, -1};
      const pid_t pid = Spawn([&] {
        ::close(link[0]);
        const char ready = 'r';
        const char done = 'd';
        if (::write(link[1], &ready, 1) != 1) return false;
        std::optional<Key> key = Key::Open(kStore, Access::kFull);
        if (!key) return false;
        key->WriteString(name, data);
        return ::write(link[1], &done, 1) == 1;
      });
      ::close(link[1]);
      char ready = 0;
      if (::read(link[0], &ready, 1) != 1) ready = 0;
      return Writer{ready == 'r' ? pid : -1, link[0]};
    };
    const auto returned_of = [](const Writer& writer) {
      ExitCode(writer.pid);
      char done = 0;
      const bool returned = ::read(writer.link, &done, 1) == 1;
      ::close(writer.link);
      return returned;
    };

    // The kills spread over the length of one write as a writer does it on this machine.
    QList<qint64> lengths;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer clock;
      clock.start();
      const Writer writer = start_writer("probe", "x");
      QVERIFY(writer.pid > 0);
      QVERIFY(returned_of(writer));
      lengths << clock.nsecsElapsed();
    }
    std::sort(lengths.begin(), lengths.end());
    Key::Open(kStore, Access::kFull)->DeleteValue("probe");

    std::mt19937 random(14);
    std::uniform_int_distribution<qint64> moment(0, lengths[2] * 3 / 2);
    QHash<QString, QString> returned;  // what each name holds after the last write that returned
    int cut_short = 0;
    for (int i = 0; i < kWrites; ++i) {
      const QString name = name_of(i);
      const Writer writer = start_writer(name, data_of(i));
      QVERIFY(writer.pid > 0);
      std::this_thread::sleep_for(std::chrono::nanoseconds(moment(random)));
      ::kill(writer.pid, SIGKILL);
      const bool write_returned = returned_of(writer);
      if (!write_returned) ++cut_short;

      const Hive now = ParseHive(hive.Read(), hive.Path());  // throws when it does not parse
      const HiveKey* key = now.keys.Find(SplitKeyPath(kStore));
      QVERIFY2(key, qPrintable(QStringLiteral("write %1: the store key is gone").arg(i)));
      const auto text_of = [&](const QString& value_name) -> std::optional<QString> {
        const HiveValue* value = key->values().Find(value_name);
        return value ? StringOf(*value) : std::nullopt;
      };
      const std::optional<QString> written = text_of(name);
      if (write_returned || written == data_of(i)) {
        returned[name] = data_of(i);  // a write killed after its rename counts as done
      } else {
        const std::optional<QString> before =
            returned.contains(name) ? std::optional(returned[name]) : std::nullopt;
        QVERIFY2(written == before, qPrintable(QStringLiteral("write %1 left %2 as '%3'")
                                                   .arg(i)
                                                   .arg(name, written.value_or("(nothing)"))));
      }
      for (auto it = returned.cbegin(); it != returned.cend(); ++it) {
        QVERIFY2(text_of(it.key()) == it.value(),
                 qPrintable(QStringLiteral("write %1 lost %2").arg(i).arg(it.key())));
      }
      QCOMPARE(text_of("port"), QString("1"));
    }
    // A good share of the kills must land inside a write, and some after it, or the test proves
    // little.
    qInfo("%d of %d writers were killed before their write returned", cut_short, kWrites);
    QVERIFY(cut_short > kWrites / 4);
    QVERIFY(cut_short < kWrites);
  }

  void partialTemporaryFileIsIgnoredAndCleared() {
    const test_support::TempHive hive(kOld);
    QFile stray(hive.Folder() + "/.hklm.reg.new-a1b2c3");  // as a writer that crashed left it
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("REGEDIT4\n\n[HKEY_LOC");
    stray.close();
    QCOMPARE(Key::Open(kStore, Access::kRead)->ReadString("port"), QString("1"));
    Key::Open(kStore, Access::kFull)->WriteString("port", "2");
    QCOMPARE(hive.Read(), kNew);
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }

  // Several processes create the key, write their own values and delete others at once.
  void concurrentWritersLoseNothing() {
    const test_support::TempHive hive;
    constexpr int kWriters = 4;
    constexpr int kWrites = 15;
    QList<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      children << Spawn([&] {
        for (int i = 0; i < kWrites; ++i) {
          std::optional<Key> key = Key::Open(kStore, Access::kFull, true);
          if (!key) return false;
          key->WriteString(QStringLiteral("w%1_%2").arg(w).arg(i), QString::number(i));
          if (i > 0) key->DeleteValue(QStringLiteral("w%1_%2").arg(w).arg(i - 1));
        }
        return true;
      });
    }
    for (const pid_t child : children) QCOMPARE(ExitCode(child), 0);

    const Key key = *Key::Open(kStore, Access::kRead);
    QStringList expected;
    for (int w = 0; w < kWriters; ++w) expected << QStringLiteral("w%1_%2").arg(w).arg(kWrites - 1);
    QStringList names = key.ValueNames();
    names.sort();
    QCOMPARE(names, expected);
    for (const QString& name : expected)
      QCOMPARE(key.ReadString(name), QString::number(kWrites - 1));
    QVERIFY(Leftovers(hive.Folder()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestRegistrySave)
#include "test_registry_save.moc"
