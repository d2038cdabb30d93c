/*
 * Checks how a value is cut out of a modem's answer buffer: find the echo of the query, take up to
 * three bytes after it and convert them to a number. Takes covers pieces that convert, Rejects
 * those that raise the conversion error, and ThreeDigits adds the stricter check that
 * ThreeDigitValue makes on the result of ValueAfterEcho. A missing echo is no error in itself; a
 * piece is still taken, from a place that depends on the echo's length.
 */
#include <QTest>

#include "platform/error.h"
#include "tuner/core/session/value_after_echo.h"

namespace {

// After "ATE1" and the five busy-signal queries, line ends dropped.
const QByteArray kBusyAnswer = "ATE1OKATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK";

}  // namespace

class TestValueAfterEcho : public QObject {
  Q_OBJECT
 private slots:
  void Takes_data() {
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("first query") << kBusyAnswer << QByteArray("ATS203?") << "040" << 40;
    QTest::newRow("last query") << kBusyAnswer << QByteArray("ATS207?") << "004" << 4;
    // The echo's own length decides where the piece starts: "ATS91?" is one byte shorter than
    // "ATS203?".
    QTest::newRow("shorter echo") << QByteArray("ATE1OKATS10?014OKATS91?010OK")
                                  << QByteArray("ATS91?") << "010" << 10;
    QTest::newRow("first occurrence wins")
        << QByteArray("ATS203?040OKATS203?050OK") << QByteArray("ATS203?") << "040" << 40;
    QTest::newRow("echo at the very start")
        << QByteArray("ATS11?095") << QByteArray("ATS11?") << "095" << 95;
    // Fewer than three bytes are left after the echo, so the piece is simply shorter, and "04"
    // still converts.
    QTest::newRow("piece of two at the end")
        << QByteArray("OKATS203?04") << QByteArray("ATS203?") << "04" << 4;
    QTest::newRow("piece of one at the end")
        << QByteArray("OKATS203?7") << QByteArray("ATS203?") << "7" << 7;
    // Without the echo the piece starts at the echo's length: positions 7 to 9 for "ATS203?".
    QTest::newRow("missing echo, digits there")
        << QByteArray("OKATS1234567") << QByteArray("ATS203?") << "234" << 234;
    // Counted from one, the piece starts at position 2, the length of "AT", so the leading O is
    // skipped and "123" is taken.
    QTest::newRow("missing echo, short echo")
        << QByteArray("O12345") << QByteArray("AT") << "123" << 123;
  }
  void Takes() {
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, echo);
    QFETCH(QString, text);
    QFETCH(int, value);
    // The text keeps the leading zeros that the value loses, so both are compared: "040" and 40.
    const tuner::EchoValue result = tuner::ValueAfterEcho(buffer, echo);
    QCOMPARE(result.text, text);
    QCOMPARE(result.value, value);
  }

  // The conversion error names the piece exactly as taken.
  void Rejects_data() {
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("piece");
    QTest::newRow("modem answered ERROR")
        << QByteArray("ATE1OKATS203?ERROROK") << QByteArray("ATS203?") << "ERR";
    // Three bytes are taken whatever they are. The piece does not stop at the last digit, so a
    // one-digit answer drags in the OK and fails to convert.
    QTest::newRow("answer then OK within three")
        << QByteArray("ATS203?4OK") << QByteArray("ATS203?") << "4OK";
    // The piece starts at position 7, counted from one, right after "ATE1OK", and so holds the
    // start of the other query's echo.
    QTest::newRow("missing echo, letters there")
        << QByteArray("ATE1OKATS204?070OK") << QByteArray("ATS203?") << "ATS";
    // The buffer has six bytes and the piece would start at the seventh, so it is empty, and an
    // empty piece is a conversion error.
    QTest::newRow("missing echo, buffer ends before the piece")
        << QByteArray("ATE1OK") << QByteArray("ATS203?") << "";
    QTest::newRow("missing echo, piece of one")
        << QByteArray("ATE1OKA") << QByteArray("ATS203?") << "A";
    QTest::newRow("echo ends the buffer")
        << QByteArray("ATE1OKATS203?") << QByteArray("ATS203?") << "";
    QTest::newRow("empty buffer") << QByteArray() << QByteArray("ATS203?") << "";
    // The echo is compared exactly: in lower case it counts as missing.
    QTest::newRow("echo in another case")
        << QByteArray("ats203?040") << QByteArray("ATS203?") << "?04";
  }
  void Rejects() {
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, echo);
    QFETCH(QString, piece);
    try {
      tuner::ValueAfterEcho(buffer, echo);
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(piece));
    }
  }

  // A register's answer is exactly three digits; anything else is the conversion error naming
  // what arrived, also where ValueAfterEcho alone would give a number.
  void ThreeDigits_data() {
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("value");  // -1: the error, naming `piece`
    QTest::addColumn<QString>("piece");
    QTest::newRow("three digits") << QByteArray("ATS91?010OK") << 10 << "";
    QTest::newRow("leading zeros") << QByteArray("ATS91?000OK") << 0 << "";
    // "01" converts to 1, but a register answer cut short must not pass for a whole one.
    QTest::newRow("cut after two digits") << QByteArray("ATS91?01") << -1 << "01";
    QTest::newRow("cut after one digit") << QByteArray("ATS91?7") << -1 << "7";
    QTest::newRow("echo ends the buffer") << QByteArray("ATS91?") << -1 << "";
    // This piece and "+85" are three bytes long and convert as signed numbers, so length alone
    // does not decide: each byte has to be a digit.
    QTest::newRow("minus sign") << QByteArray("ATS91?-01OK") << -1 << "-01";
    QTest::newRow("plus sign") << QByteArray("ATS91?+85OK") << -1 << "+85";
    QTest::newRow("ERROR") << QByteArray("ATS91?ERROR") << -1 << "ERR";
  }
  void ThreeDigits() {
    QFETCH(QByteArray, buffer);
    QFETCH(int, value);
    QFETCH(QString, piece);
    try {
      // Either call may throw: "ERR" and the empty piece already fail to convert in the inner one,
      // while "01" or "+85" gets through it and is refused by the outer one.
      const int taken = tuner::ThreeDigitValue(tuner::ValueAfterEcho(buffer, "ATS91?"));
      QCOMPARE(taken, value);
    } catch (const platform::Error& e) {
      // An error in a row that expects a number fails here, before the message is compared.
      QCOMPARE(value, -1);
      QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(piece));
    }
  }
};

QTEST_APPLESS_MAIN(TestValueAfterEcho)
#include "test_value_after_echo.moc"
