/*
 * Checks the strict conversion of decimal text to int: one table holds texts with their values,
 * the other texts that must raise platform::Error. The whole text has to be a number, with at most
 * one sign and no blanks, and has to fit an int.
 */
#include <QTest>

#include "platform/error.h"
#include "tuner/core/session/str_to_int.h"

class TestStrToInt : public QObject {
  Q_OBJECT
 private slots:
  void Converts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << 0;
    // A leading zero does not mean octal, which would give 32.
    QTest::newRow("leading zeros of a modem answer") << "040" << 40;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("minus sign") << "-12" << -12;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("many leading zeros") << "0000000000002147483647" << 2147483647;
  }
  void Converts() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(tuner::StrToInt(text), value);
  }

  void Rejects_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("leading blank") << " 40";
    QTest::newRow("trailing blank") << "40 ";
    QTest::newRow("modem error answer") << "ERR";
    QTest::newRow("letter inside") << "4O";
    QTest::newRow("two signs") << "+-4";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("one above the range") << "2147483648";
    QTest::newRow("one below the range") << "-2147483649";
    QTest::newRow("far above the range") << "99999999999999999999999";
    QTest::newRow("non-ASCII digits") << QStringLiteral("１２");
  }
  void Rejects() {
    QFETCH(QString, text);
    try {
      tuner::StrToInt(text);
      // Reached only if the conversion returned; the error must also quote the rejected text
      // unchanged, blanks included.
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
  }
};

QTEST_GUILESS_MAIN(TestStrToInt)
#include "test_str_to_int.moc"
