// The chosen modem's section written into the user's ~/.wvdialrc from the hive, which is only
// read: byte-equal outside the section, mode kept, and kept in step only where it exists.
#include <sys/stat.h>

#include <QFile>
#include <QtTest>
#include <memory>

#include "tests/support/errors.h"
#include "tests/support/test_env.h"
#include "tuner/core/dialers/wvdialrc_update.h"

using tuner::dialers::WvdialrcUpdate;
using Change = WvdialrcUpdate::Change;

namespace {

const QByteArray kModemKey =
    "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000";

// The store names the modem on COM`port`; the modem's init string is `init`; COM2 is a
// pseudo-terminal.
QByteArray Hive(const QByteArray& port, const QByteArray& init) {
  const QByteArray escaped = QByteArray(kModemKey).replace("\\", "\\\\");
  return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"path\"=\"" + escaped +
         "\"\n\"port\"=\"" + port + "\"\n\n[HKEY_LOCAL_MACHINE" + kModemKey +
         "]\n\"Model\"=\"Zentrik\"\n\"USERINIT\"=\"" + init +
         "\"\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n\"/dev/pts/7\"=\"COM2\"\n";
}

const QByteArray kSection =
    "[Dialer Ovrelin]\nModem = /dev/pts/7\nBaud = 115200\nInit9 = ATS7=60\n";
const QByteArray kDefaults = "[Dialer Defaults]\r\nPhone = 5551234\r\nPassword = s3cr;t\r\n";

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestWvdialrcUpdate : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::TempHome> home_;
  QString path_;

  void Put(const QByteArray& text, mode_t mode) {
    QFile file(path_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(::chmod(QFile::encodeName(path_).constData(), mode) == 0);
  }

 private slots:
  void init() {
    hive_ = std::make_unique<test_support::TempHive>(Hive("2", "S7=60"));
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
    QTest::newRow("no file: a private new one")
        << QByteArray() << 0 << kSection << 0600 << Change::kCreated;
    QTest::newRow("CRLF, a password and another section, mode 0640: appended, all else kept")
        << kDefaults + "\r\n# work\r\n[Dialer work]\r\nPhone = 777\r\n"
        << 0640
        << kDefaults + "\r\n# work\r\n[Dialer work]\r\nPhone = 777\r\n\r\n" +
               QByteArray(kSection).replace("\n", "\r\n")
        << 0640 << Change::kAdded;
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
    if (!before.isNull()) Put(before, mode_t(mode));
    const QByteArray hive = hive_->Read();

    const auto settings = tuner::dialers::ChosenModemDialerSettings(test_support::NoMachinePorts());
    const WvdialrcUpdate update = tuner::dialers::UpdateWvdialrc(settings);
    QCOMPARE(update.change, change);
    QCOMPARE(update.written, change != Change::kUnchanged);
    QCOMPARE(update.section, kSection);
    QCOMPARE(Read(path_), after);
    QCOMPARE(int(ModeOf(path_)), after_mode);
    QCOMPARE(hive_->Read(), hive);
  }

  void DryRunWritesNothing() {
    const auto settings = tuner::dialers::ChosenModemDialerSettings(test_support::NoMachinePorts());
    const WvdialrcUpdate update = tuner::dialers::UpdateWvdialrc(settings, /*dry_run=*/true);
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
    hive_->Write(Hive("2", "S7=45M0"));
    const auto update = tuner::dialers::KeepWvdialrcInStep(test_support::NoMachinePorts());
    QCOMPARE(update.has_value(), updated);
    QCOMPARE(QFile::exists(path_), !after.isNull());
    QCOMPARE(Read(path_), after);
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
    QTest::newRow("a port the map has no device for")
        << Hive("5", "S7=60")
        << QStringLiteral(
               "У порта COM5 нет устройства в карте портов: подключите модем и "
               "выберите его порт в окне «Модем» (карту показывает dial --list-ports)");
  }
  void NoDeviceForTheChosenPort() {
    QFETCH(QByteArray, hive);
    QFETCH(QString, message);
    hive_->Write(hive);
    Put(kSection, 0600);
    QCOMPARE(test_support::ErrorOf(
                 [] { tuner::dialers::KeepWvdialrcInStep(test_support::NoMachinePorts()); }),
             message);
    QCOMPARE(Read(path_), kSection);
    QCOMPARE(hive_->Read(), hive);
  }
};

QTEST_GUILESS_MAIN(TestWvdialrcUpdate)
#include "test_wvdialrc_update.moc"
