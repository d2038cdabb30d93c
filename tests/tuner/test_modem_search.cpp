// ctest label: e2e
// The modem search against simulated modems on pseudo-terminals mapped by hand in the port map:
// a modem, a silent port, a port that answers noise, a port another process holds and an
// adapter that is gone; a second search; a hive that cannot be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QtTest>
#include <memory>
#include <stop_token>

#include "platform/devices/port_access.h"
#include "platform/devices/system_ports.h"
#include "platform/posix/lock_holder.h"
#include "platform/registry/registry.h"
#include "tests/support/flock_holder.h"
#include "tests/support/hang_guard.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tuner/core/modems/background_search.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/modems/modem_install.h"
#include "tuner/core/modems/modem_search.h"
#include "tuner/registers/init_string.h"

using platform::registry::Access;
using platform::registry::Key;

namespace {

const QString kClassKey = tuner::ModemClassKey(QStringLiteral("Windows NT"));
const QString kGone = QStringLiteral("/dev/serial/by-id/usb-gone-if00-port0");

QByteArray Quoted(const QString& text) {
  return '"' + text.toUtf8().replace("\\", "\\\\").replace("\"", "\\\"") + '"';
}

// A hive whose port map names each device of `devices` as COM1, COM2, ...
QByteArray MapHive(const QStringList& devices) {
  QByteArray hive = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n";
  for (int i = 0; i < devices.size(); ++i)
    hive += Quoted(devices[i]) + "=\"COM" + QByteArray::number(i + 1) + "\"\n";
  return hive + "\n";
}

// The reason given for COM<com>; empty when it was not skipped.
QString ReasonFor(const tuner::SearchReport& report, int com) {
  for (const tuner::SkippedPort& port : report.skipped)
    if (port.com == com) return port.reason;
  return {};
}

QString Value(const QString& instance, const QString& name) {
  const auto key = Key::Open(tuner::InstanceKeyPath(kClassKey, instance.toInt()), Access::kRead);
  return key ? key->ReadString(name).value_or(QStringLiteral("<none>"))
             : QStringLiteral("<no key>");
}

}  // namespace

class TestModemSearch : public QObject {
  Q_OBJECT

 private slots:
  void InstallsTheModemAndReportsEveryOtherPort() {
    test_support::ModemSim modem({"--keep-running"});
    test_support::ModemSim silent({"--no-answer"});
    test_support::ModemSim noise({"--noise-only"});
    test_support::ModemSim held({"--keep-running"});
    QVERIFY(modem.Started() && silent.Started() && noise.Started() && held.Started());
    test_support::TempHive hive(MapHive(
        {modem.DevicePath(), silent.DevicePath(), noise.DevicePath(), held.DevicePath(), kGone}));
    const test_support::FlockHolder holder(held.DevicePath());
    QTRY_VERIFY(platform::posix::HolderOf(held.DevicePath()));

    const tuner::SearchPlan plan = tuner::PlanSearch();
    QCOMPARE(plan.ports.size(), size_t(5));
    const tuner::SearchReport report = tuner::FindModems(plan);
    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.installed.size(), size_t(1));
    const tuner::InstalledModem& installed = report.installed.front();
    QCOMPARE(installed.com, 1);
    QCOMPARE(installed.instance, QStringLiteral("0000"));
    QCOMPARE(installed.model, QStringLiteral("Zentrik KTRV2"));  // the simulator's 33a
    QCOMPARE(Value(installed.instance, "Model"), QStringLiteral("Zentrik KTRV2"));
    QCOMPARE(Value(installed.instance, "AttachedTo"), QStringLiteral("COM1"));
    QCOMPARE(Value(installed.instance, tuner::kUserInitValue), QString());

    QCOMPARE(ReasonFor(report, 2), QStringLiteral("не отвечает"));
    QCOMPARE(ReasonFor(report, 3), QStringLiteral("отвечает не как модем"));
    QVERIFY2(ReasonFor(report, 4).contains(QString::number(holder.Pid())),
             qPrintable(ReasonFor(report, 4)));
    QVERIFY2(ReasonFor(report, 5).contains(kGone), qPrintable(ReasonFor(report, 5)));
    // Nothing but the modem answered, so nothing else was installed.
    QCOMPARE(Key::Open(kClassKey, Access::kRead)->SubKeyNames(), QStringList{"0000"});

    // The modem is installed on COM1 already: a second search leaves it alone.
    const QByteArray before = hive.Read();
    const tuner::SearchReport second = tuner::FindModems(tuner::PlanSearch({modem.DevicePath()}));
    QVERIFY(second.installed.empty());
    QCOMPARE(ReasonFor(second, 1), QStringLiteral("модем уже установлен (0000)"));
    QCOMPARE(hive.Read(), before);
  }

  // The map may name anything; what is no serial terminal is named so and never opened, so a
  // FIFO does not hold the search up and a device is not disturbed.
  void WhatIsNoPortIsNeverOpened() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QFile(file).open(QIODevice::WriteOnly);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    test_support::TempHive hive(MapHive({file, fifo, QStringLiteral("/dev/zero")}));
    tuner::SearchReport report;
    QVERIFY2(test_support::ReturnsWithin(
                 std::chrono::seconds(1), [&] { report = tuner::FindModems(tuner::PlanSearch()); },
                 [&] { ::close(::open(QFile::encodeName(fifo).constData(), O_RDWR)); }),
             "the search blocked");
    QVERIFY(report.installed.empty());
    QCOMPARE(ReasonFor(report, 1),
             file + QStringLiteral(" — не последовательный порт, не открывался"));
    QCOMPARE(ReasonFor(report, 2),
             fifo + QStringLiteral(" — не последовательный порт, не открывался"));
    QCOMPARE(ReasonFor(report, 3),
             QStringLiteral("/dev/zero — не последовательный порт, не открывался"));
    QCOMPARE(QFileInfo(file).size(), 0);
  }

  // A modem that answers only after the deadline is not waited for.
  void SlowPortIsSkippedWithinTheDeadline() {
    test_support::ModemSim slow({"--delay-ms", "2500"});
    QVERIFY(slow.Started());
    test_support::TempHive hive(MapHive({slow.DevicePath()}));
    QElapsedTimer timer;
    timer.start();
    const tuner::SearchReport report = tuner::FindModems(tuner::PlanSearch());
    QVERIFY(timer.elapsed() < 2500);
    QVERIFY(report.installed.empty());
    QCOMPARE(ReasonFor(report, 1), QStringLiteral("не отвечает"));
  }

  // A stop asked for as soon as the modem has answered: the silent port is not waited out, and
  // nothing is installed, the modem found included.
  void StoppedSearchInstallsNothing() {
    test_support::ModemSim modem({"--keep-running"});
    test_support::ModemSim silent({"--no-answer"});
    QVERIFY(modem.Started() && silent.Started());
    test_support::TempHive hive(MapHive({modem.DevicePath(), silent.DevicePath()}));
    const QByteArray before = hive.Read();
    std::stop_source stop;
    const tuner::SearchReport report = tuner::FindModems(
        tuner::PlanSearch(), {stop.get_token(), [&](const tuner::SearchPort& port) {
                                if (port.com == 1) stop.request_stop();
                              }});
    QVERIFY(report.cancelled);
    QVERIFY(report.installed.empty());
    QCOMPARE(report.found.size(), size_t(1));
    QCOMPARE(report.found.front().com, 1);
    QCOMPARE(report.found.front().model, QStringLiteral("Zentrik KTRV2"));
    QCOMPARE(report.unfinished.size(), size_t(1));
    QCOMPARE(report.unfinished.front().com, 2);
    QCOMPARE(hive.Read(), before);
  }

  // On a thread of its own: the plan, each port asked and the report reach the thread that
  // started the search, through its event loop.
  void SearchesOnAThreadOfItsOwn() {
    test_support::ModemSim modem({"--keep-running"});
    test_support::ModemSim silent({"--no-answer"});
    QVERIFY(modem.Started() && silent.Started());
    test_support::TempHive hive(MapHive({modem.DevicePath(), silent.DevicePath()}));
    QList<int> asked;
    std::optional<tuner::SearchReport> report;
    size_t planned = 0;
    tuner::BackgroundSearch search(
        [] { return tuner::PlanSearch(); },
        {[&](const tuner::SearchPlan& plan) { planned = plan.ports.size(); },
         [&](const tuner::SearchPort& port) { asked << port.com; },
         [&](const tuner::SearchReport& done) { report = done; }});
    search.Start();
    QTRY_VERIFY_WITH_TIMEOUT(report.has_value(), 5000);
    QCOMPARE(planned, size_t(2));
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, QList<int>({1, 2}));
    QCOMPARE(report->installed.size(), size_t(1));
    QCOMPARE(report->installed.front().com, 1);
  }

  // Cancelled as soon as it starts, whether the ports are being planned or asked by then:
  // nothing is installed, and the report says it was cancelled.
  void CancelledAtOnceInstallsNothing() {
    test_support::ModemSim modem({"--keep-running"});
    QVERIFY(modem.Started());
    test_support::TempHive hive(MapHive({modem.DevicePath()}));
    const QByteArray before = hive.Read();
    std::optional<tuner::SearchReport> report;
    tuner::BackgroundSearch search(
        [] { return tuner::PlanSearch(); },
        {{}, {}, [&](const tuner::SearchReport& done) { report = done; }});
    search.Start();
    search.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(report.has_value(), 5000);
    QVERIFY(report->cancelled);
    QVERIFY(report->installed.empty());
    QCOMPARE(hive.Read(), before);
  }

  // Several modems found are installed together, each with an instance of its own.
  void InstallsSeveralModemsAtOnce() {
    test_support::TempHive hive;
    const auto names = tuner::InstallModems(kClassKey, {{"A", 1}, {"B", 2}});
    QCOMPARE(names.value_or(QStringList()), QStringList({"0000", "0001"}));
    QCOMPARE(Value("0001", "Model"), QStringLiteral("B"));
    QCOMPARE(Value("0001", "AttachedTo"), QStringLiteral("COM2"));
  }

  void FillsTheFirstGapInTheInstanceNumbers() {
    test_support::TempHive hive("REGEDIT4\n\n[HKEY_LOCAL_MACHINE" + kClassKey.toUtf8() +
                                "\\0000]\n\"Model\"=\"A\"\n\n"
                                "[HKEY_LOCAL_MACHINE" +
                                kClassKey.toUtf8() + "\\0002]\n\"Model\"=\"C\"\n\n");
    QCOMPARE(tuner::InstallModem(kClassKey, QStringLiteral("B"), 4), QStringLiteral("0001"));
    QCOMPARE(tuner::InstanceOnPort(kClassKey, 4), QStringLiteral("0001"));
    QCOMPARE(tuner::InstallModem(kClassKey, QStringLiteral("D"), 5), QStringLiteral("0003"));
  }

  void UnwritableHiveInstallsNothing() {
    test_support::ModemSim modem;
    QVERIFY(modem.Started());
    test_support::TempHive hive(MapHive({modem.DevicePath()}));
    const QByteArray before = hive.Read();
    QVERIFY(chmod(QFile::encodeName(hive.Path()).constData(), 0444) == 0);
    const tuner::SearchReport report = tuner::FindModems(tuner::PlanSearch());
    QVERIFY(report.installed.empty());
    QVERIFY2(report.failure.contains(hive.Path()), qPrintable(report.failure));
    QCOMPARE(hive.Read(), before);
  }

  void ModelNames_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("model");
    QTest::newRow("known firmware, split over lines as received")
        << QByteArray("ATI3\r\r\nACF3_V1.702.OR1-V92_P21_FSH\r\n\r\nOK\r\n")
        << QStringLiteral("ACF3_V1.702.OR1-V92_P21_FSH") << QStringLiteral("Zentrik KTRV2");
    QTest::newRow("unknown modem: its own text")
        << QByteArray("ATI3\r\r\nAcme 56k 1.0\r\n\r\nOK\r\n") << QStringLiteral("Acme 56k 1.0")
        << QStringLiteral("Acme 56k 1.0");
    QTest::newRow("no text at all: named by its port")
        << QByteArray() << QString() << QStringLiteral("Модем на COM7");
  }
  void ModelNames() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);
    QFETCH(QString, model);
    QCOMPARE(tuner::InstalledModelName(answer, text, 7), model);
  }

  void ConsolesAreNamedByProcConsoles() {
    QCOMPARE(platform::devices::ConsoleDevices("ttyS0                -W- (EC p a)    4:64\n"
                                               "tty0                 -WU (E  p  )    4:1\n"),
             QStringList({"/dev/ttyS0", "/dev/tty0"}));
    QVERIFY(platform::devices::IsSystemPort("/dev/ttyS0", {"/dev/ttyS0"}));
    QVERIFY(!platform::devices::IsSystemPort("/dev/ttyS1", {"/dev/ttyS0"}));
  }
};

QTEST_MAIN(TestModemSearch)
#include "test_modem_search.moc"
