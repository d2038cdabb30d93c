// ctest label: e2e
// The tuning reaches the connection: the real wvdial, with HOME at a folder of the test's own,
// dials the simulated modem with the section that `dial --wvdial` wrote, and sends AT + the
// current init string before the number, also after the init string changed in the window.
// The simulator's link stands in for the adapter's by-id name: it outlives each run of the
// simulator as a by-id name outlives unplugging.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "tests/support/file_bytes.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/main_window.h"
#include "tuner/core/modems/chosen_modem.h"

namespace {

// The user's own part of the file, which wvdial needs before it dials.
const QByteArray kDefaults =
    "# my provider\n[Dialer Defaults]\nPhone = 5551234\nUsername = me\nPassword = secret\n";

// Runs wvdial on the simulator behind `link` and returns what the simulator received. Only the
// test's file is read (--config), whatever the machine's /etc/wvdial.conf holds.
QByteArray DialWith(const QString& wvdialrc, const QString& link, QString* said) {
  test_support::ModemSim modem({QStringLiteral("--link"), link});
  if (!modem.Started()) return {};
  QProcess wvdial;
  wvdial.setProcessChannelMode(QProcess::MergedChannels);
  wvdial.start(QStringLiteral("wvdial"),
               {QStringLiteral("--config"), wvdialrc, QStringLiteral("--no-syslog"),
                QStringLiteral("Ovrelin")});
  if (!wvdial.waitForFinished(60000)) wvdial.kill();
  *said = QString::fromLocal8Bit(wvdial.readAll());
  return modem.Transcript();
}

// True when `transcript` holds the init command, and the dial after it.
bool InitBeforeDial(const QByteArray& transcript, const QByteArray& init) {
  const qsizetype sent = transcript.indexOf("AT" + init + '\r');
  return sent >= 0 && transcript.indexOf("ATDT5551234\r", sent) > sent;
}

}  // namespace

class TestWvdialE2e : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("wvdial")).isEmpty())
      QFAIL("wvdial is not installed (scripts/setup-deps installs it)");
  }

  void WvdialSendsTheCurrentInitString() {
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    const QString link = home.FilePath(QStringLiteral("ovrelin-e2e-modem"));
    test_support::PutFile(wvdialrc, kDefaults, 0600);
    test_support::TempHive hive(test_support::ModemHive(link));
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=45S11=60"));

    QProcess dial;
    dial.start(QStringLiteral(DIAL_PATH), {QStringLiteral("--wvdial")});
    QVERIFY(dial.waitForFinished(15000));
    QCOMPARE(dial.exitCode(), 0);
    QCOMPARE(test_support::FileBytes(wvdialrc),
             kDefaults + "\n[Dialer Ovrelin]\nModem = " + QFile::encodeName(link) +
                 "\nBaud = 115200\nInit9 = ATS7=45S11=60\n");

    QString said;
    QByteArray transcript = DialWith(wvdialrc, link, &said);
    QVERIFY2(InitBeforeDial(transcript, "S7=45S11=60"), qPrintable(said + transcript));
    QVERIFY2(said.contains(QLatin1String("No dial tone")), qPrintable(said));

    // The init string changed and stored in the window: the section follows, and the log says so.
    test_support::RecordingDesktop desktop;
    tuner::MainWindow window(desktop.Services(), true, test_support::NoMachinePorts());
    window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("S7=50"));
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("SpeedButton19")),
                      Qt::LeftButton);
    QVERIFY2(desktop.boxes.boxes.isEmpty(), qPrintable(desktop.boxes.Errors().join('\n')));
    QVERIFY(test_support::FileBytes(wvdialrc).endsWith("\nInit9 = ATS7=50\n"));
    QVERIFY(window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                ->toPlainText()
                .contains(QStringLiteral("Раздел [Dialer Ovrelin] в %1 обновлён").arg(wvdialrc)));

    transcript = DialWith(wvdialrc, link, &said);
    QVERIFY2(InitBeforeDial(transcript, "S7=50"), qPrintable(said + transcript));
    QVERIFY(!transcript.contains("S7=45S11=60"));
  }
};

QTEST_MAIN(TestWvdialE2e)
#include "test_wvdial_e2e.moc"
