/*
 * Checks the conversion between a number and an eight-character string whose first character is
 * the lowest bit: 5 = 1 + 4 gives 10100000. The values up to 255 go through both directions;
 * larger ones, string halves and a non-digit get tests of their own.
 */
#include <QtTest>

#include "platform/error.h"
#include "tuner/core/groups/bit_string.h"

class TestBitString : public QObject {
  Q_OBJECT
 private slots:
  void Conversions_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("bits");
    QTest::newRow("0") << 0 << "00000000";
    QTest::newRow("5") << 5 << "10100000";
    QTest::newRow("128") << 128 << "00000001";
    QTest::newRow("255") << 255 << "11111111";
    QTest::newRow("85 (two halves of 5)") << 85 << "10101010";
  }
  void Conversions() {
    QFETCH(int, value);
    QFETCH(QString, bits);
    QCOMPARE(tuner::NumberToBitString(value), bits);
    QCOMPARE(tuner::BitStringToNumber(bits), value);
  }
  void AboveByteKeepsLowSevenBitsAndQuotient() {
    // 300 = 2 * 128 + 44: the low seven bits of 44, then the quotient 2.
    QCOMPARE(tuner::NumberToBitString(300), QStringLiteral("00110102"));
    // 999 = 7 * 128 + 103, and the low seven bits of 103 are 1110011.
    QCOMPARE(tuner::NumberToBitString(999), QStringLiteral("11100117"));
  }
  void HalvesOfARegister() {
    // The low and the high half of a value, each read as a value of its own.
    const QString bits = tuner::NumberToBitString(115);
    // 115 = 7 * 16 + 3 is 11001110; zeros added on the right are only high bits, so the halves
    // read 3 and 7.
    QCOMPARE(tuner::BitStringToNumber(bits.left(4) + "0000"), 3);
    QCOMPARE(tuner::BitStringToNumber(bits.right(4) + "0000"), 7);
  }
  void NonDigitIsConversionError() {
    QVERIFY_THROWS_EXCEPTION(platform::Error, tuner::BitStringToNumber("1010x000"));
  }
};

QTEST_GUILESS_MAIN(TestBitString)
#include "test_bit_string.moc"
