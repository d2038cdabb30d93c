/*
 * Tests KeyStream, which XORs a buffer in place with a running key. Mix feeds it a byte array in
 * pieces, so that a test can vary the chunk size while the expected bytes stay the same. Small
 * cases are checked against values worked out by hand, large ones against ReferenceMix. The
 * property behind most of the tests is that the stream carries its position from one Apply call to
 * the next.
 */
#include <QTest>

#include "installer/firmware/key_stream.h"
#include "tests/installer/firmware_fixture.h"

using installer::ScrambleKey;
using installer_test::ReferenceMix;
using installer_test::SampleBytes;
Q_DECLARE_METATYPE(ScrambleKey)

namespace {

// One stream serves the whole array, so the key runs on across chunks: 10 bytes in chunks of 4 are
// applied as 4, 4 and 2. Every call starts again from the key's start value. The array is taken by
// value, which leaves the caller's bytes unchanged. The chunk must be above zero, or the loop
// would not advance.
QByteArray Mix(QByteArray bytes, const ScrambleKey& key, qsizetype chunk) {
  installer::KeyStream stream(key);
  for (qsizetype at = 0; at < bytes.size(); at += chunk)
    stream.Apply(bytes.data() + at, static_cast<std::size_t>(std::min(chunk, bytes.size() - at)));
  return bytes;
}

}  // namespace

class TestKeyStream : public QObject {
  Q_OBJECT
 private slots:
  // Worked out by hand from the rule: advance first, then XOR with the low eight bits.
  void HandComputed_data() {
    // A key lists start, step, bound and restart value, in that order. A sum above the bound is
    // replaced by the restart value.
    QTest::addColumn<ScrambleKey>("key");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    const ScrambleKey built_in = installer::kBuiltInKey;
    QTest::newRow("no bytes") << built_in << QByteArray() << QByteArray();
    // 0x1B3D + 0x179 = 0x1CB6
    QTest::newRow("one byte uses the value after one advance")
        << built_in << QByteArray("\x00", 1) << QByteArray("\xB6");
    // 0x1CB6, 0x1E2F, 0x1FA8, 0x2121
    QTest::newRow("four zero bytes show the key")
        << built_in << QByteArray(4, '\0') << QByteArray("\xB6\x2F\xA8\x21");
    // 0x41 ^ 0xB6 = 0xF7, 0x42 ^ 0x2F = 0x6D, 0x43 ^ 0xA8 = 0xEB.
    QTest::newRow("text") << built_in << QByteArray("ABC") << QByteArray("\xF7\x6D\xEB");
    // 253; 256 > 255 -> 7; 10; 13
    QTest::newRow("passing the bound restarts")
        << ScrambleKey{250, 3, 255, 7} << QByteArray(4, '\0') << QByteArray("\xFD\x07\x0A\x0D");
    // 255 is not above the bound: no restart; then 258 -> 7
    QTest::newRow("reaching the bound exactly does not restart")
        << ScrambleKey{252, 3, 255, 7} << QByteArray(2, '\0') << QByteArray("\xFF\x07");
    // 5; 10 > 9 -> 20; 20 + 5 > 9 -> 20 again
    QTest::newRow("restart value above the bound")
        << ScrambleKey{0, 5, 9, 20} << QByteArray(3, '\0') << QByteArray("\x05\x14\x14");
    // 0xFFFFFFF0 + 0x20 would wrap in 32 bits; the sum is above the bound, so 1
    QTest::newRow("sum beyond 32 bits") << ScrambleKey{0xFFFFFFF0u, 0x20, 0xFFFFFFFFu, 1}
                                        << QByteArray(2, '\0') << QByteArray("\x01\x21");
  }
  void HandComputed() {
    QFETCH(ScrambleKey, key);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(Mix(input, key, 1), output);
    // 1 << 20 is longer than any input in the table, so this applies it in one call, where the
    // line above goes byte by byte.
    QCOMPARE(Mix(input, key, 1 << 20), output);
  }

  // The tabled cycle must give what byte-by-byte mixing gives, whatever the chunking.
  void MatchesByteByByte_data() {
    QTest::addColumn<ScrambleKey>("key");
    QTest::addColumn<int>("chunk");
    const int chunks[] = {1, 7, 4096, 300000};
    // The last key has a long lead-in: 3, 6 and so on to 600000 are 200000 values, then 600003
    // passes the bound and gives 11. From 11 the cycle has 199997 values, none of them in the
    // lead-in, so the 1048576 input bytes cover the lead-in and more than four cycles. With a step
    // of zero the value stays at 9 and the restart value is never reached.
    const struct {
      const char* name;
      ScrambleKey key;
    } keys[] = {
        {"built-in", installer::kBuiltInKey},
        {"period of one", {0, 5, 9, 20}},
        {"start on the cycle", {7, 3, 255, 7}},
        {"step of zero", {9, 0, 255, 7}},
        {"cycle too long to table", {0, 1, 0xFFFFFFFFu, 0}},
        {"cycle longer than one run", {0, 3, 600000, 11}},
    };
    for (const auto& k : keys)
      for (int chunk : chunks) QTest::addRow("%s, chunks of %d", k.name, chunk) << k.key << chunk;
  }
  void MatchesByteByByte() {
    QFETCH(ScrambleKey, key);
    QFETCH(int, chunk);
    const QByteArray input = SampleBytes(1 << 20, 7);
    QCOMPARE(Mix(input, key, chunk), ReferenceMix(input, key));
  }

  // XOR with the same key bytes cancels out, provided that both passes start at the same position.
  // The different chunk sizes show that the boundaries need not match.
  void MixingTwiceGivesTheInputBack() {
    const QByteArray input = SampleBytes(100000, 3);
    QCOMPARE(Mix(Mix(input, installer::kBuiltInKey, 4096), installer::kBuiltInKey, 999), input);
  }
};

QTEST_GUILESS_MAIN(TestKeyStream)
#include "test_key_stream.moc"
