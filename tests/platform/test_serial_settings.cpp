// The staged line settings and the read-back check, as plain functions.
#include <termios.h>

#include <QtTest>
#include <functional>

#include "platform/serial/line_settings.h"

using platform::serial::SettingsTookEffect;
using platform::serial::StagedSettings;

using Change = std::function<void(termios&)>;
// The test table stores its values in QVariant, which needs the std::function type registered
// before addColumn, newRow and QFETCH use it as Change.
Q_DECLARE_METATYPE(Change)

namespace {

// Starts the line on values that differ from most of what staged() expects, so a setting merely
// passed through would show. CS7 with parity has to become CS8 without it, 9600 has to become
// 115200 and VMIN has to go from 1 to 0.
termios Cooked() {
  termios t{};
  t.c_iflag = ICRNL | IXON;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS7 | PARENB | CREAD;
  t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
  t.c_cc[VMIN] = 1;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  return t;
}

}  // namespace

class TestSerialSettings : public QObject {
  Q_OBJECT

 private slots:
  void staged() {
    const termios t = StagedSettings(Cooked());
    QCOMPARE(cfgetispeed(&t), speed_t(B115200));
    QCOMPARE(cfgetospeed(&t), speed_t(B115200));
    // One masked comparison covers three settings: eight data bits, no parity and, with CSTOPB
    // clear, one stop bit.
    QCOMPARE(t.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
    QCOMPARE(t.c_cflag & (CRTSCTS | CREAD | CLOCAL | HUPCL),
             tcflag_t(CRTSCTS | CREAD | CLOCAL | HUPCL));
    QCOMPARE(t.c_iflag & (ICRNL | IXON | IXOFF), tcflag_t(0));
    QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    // With VMIN and VTIME both zero, a non-canonical read returns at once with whatever has
    // arrived, even if that is nothing.
    QCOMPARE(int(t.c_cc[VMIN]), 0);
    QCOMPARE(int(t.c_cc[VTIME]), 0);
  }

  void readBack_data() {
    QTest::addColumn<Change>("driver");
    QTest::addColumn<bool>("took_effect");
    QTest::newRow("taken as staged") << Change([](termios&) {}) << true;
    QTest::newRow("bits the port does not rely on differ")
        << Change([](termios& t) { t.c_cflag &= ~HUPCL; }) << true;
    // Only the output speed is altered, so a mismatch in one direction is enough for a false
    // result.
    QTest::newRow("speed refused") << Change([](termios& t) { cfsetospeed(&t, B57600); }) << false;
    QTest::newRow("flow control dropped")
        << Change([](termios& t) { t.c_cflag &= ~CRTSCTS; }) << false;
    QTest::newRow("parity kept") << Change([](termios& t) { t.c_cflag |= PARENB; }) << false;
    QTest::newRow("still canonical") << Change([](termios& t) { t.c_lflag |= ICANON; }) << false;
  }
  void readBack() {
    QFETCH(Change, driver);
    QFETCH(bool, took_effect);
    const termios staged = StagedSettings(Cooked());
    // The copy equals the staged settings until the row's function alters it, so each row tests
    // one deviation.
    termios read_back = staged;
    driver(read_back);
    QCOMPARE(SettingsTookEffect(staged, read_back), took_effect);
  }
};

QTEST_GUILESS_MAIN(TestSerialSettings)
#include "test_serial_settings.moc"
