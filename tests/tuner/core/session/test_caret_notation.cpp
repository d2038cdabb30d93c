/*
 * Checks two conversions between raw modem bytes and caret text. One makes received bytes
 * printable, the other turns typed ^ plus a letter into a control byte. They are not exact
 * inverses: the first shows NUL as ^@, but the second leaves ^@ as two characters.
 */
#include <QTest>

#include "tuner/core/session/caret_notation.h"

class TestCaretNotation : public QObject {
  Q_OBJECT

 private slots:
  // Every byte ends up printable, and no two different chunks look alike but for '^' itself,
  // which cat -v leaves as it is too.
  void CaretNotation_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("printable text as it is") << QByteArray("ATS203?") << QByteArray("ATS203?");
    QTest::newRow("carriage return and line feed") << QByteArray("OK\r\n") << QByteArray("OK^M^J");
    // The length is explicit because the literal starts with NUL; without it QByteArray would stop
    // there and the row would test an empty array.
    QTest::newRow("NUL and escape") << QByteArray("\0\x1b", 2) << QByteArray("^@^[");
    QTest::newRow("DEL") << QByteArray("\x7f") << QByteArray("^?");
    QTest::newRow("code page 1251 letter") << QByteArray("\xc0") << QByteArray("M-@");
    // A high byte is shown as M- and then the byte less 0x80: 0x8d leaves 0x0d, shown as ^M, and
    // 0xff leaves 0x7f, shown as ^?.
    QTest::newRow("high control bytes") << QByteArray("\x8d\xff") << QByteArray("M-^MM-^?");
    QTest::newRow("blank and caret stay") << QByteArray("a ^b") << QByteArray("a ^b");
  }
  void CaretNotation() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, shown);
    QCOMPARE(tuner::CaretNotation(bytes), shown);
  }

  void FromCaretNotation_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain command unchanged") << QByteArray("ATS203?\r") << QByteArray("ATS203?\r");
    QTest::newRow("reset command") << QByteArray("ATZ^M") << QByteArray("ATZ\r");
    QTest::newRow("hang-up command") << QByteArray("+++~~~ATH0^M") << QByteArray("+++~~~ATH0\r");
    QTest::newRow("lower-case letter") << QByteArray("^m^j") << QByteArray("\r\n");
    QTest::newRow("first letter") << QByteArray("^A") << QByteArray("\x01");
    QTest::newRow("last letter") << QByteArray("^Z") << QByteArray("\x1a");
    QTest::newRow("caret at the end") << QByteArray("AT^") << QByteArray("AT^");
    QTest::newRow("caret before a digit") << QByteArray("^1") << QByteArray("^1");
    // The first caret has no letter after it and stays; the second is still free to pair with M.
    QTest::newRow("caret before a caret") << QByteArray("^^M") << QByteArray("^\r");
    QTest::newRow("caret before @") << QByteArray("^@") << QByteArray("^@");
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }
  void FromCaretNotation() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(tuner::FromCaretNotation(text), bytes);
  }
};

QTEST_APPLESS_MAIN(TestCaretNotation)
#include "test_caret_notation.moc"
