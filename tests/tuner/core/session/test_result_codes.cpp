/*
 * Feeds the result code recognizer modem output in chunks and checks which codes and which cleaned
 * lines it reports. A table row gives the chunks with the expected codes and lines; Recognises
 * runs them through one recognizer by way of FeedAll and compares both lists. A carriage return
 * ends a line, and text without one stays in the recognizer until a later chunk or Reset.
 */
#include <QTest>

#include "tuner/core/session/result_codes.h"

using tuner::ResultCode;

// The test table carries its column values through QVariant, so this list type must be known to
// the meta-type system; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<ResultCode>)

namespace {

// What the recognizer reports for `chunks` fed one after the other.
struct Recognised {
  // The two lists run in parallel: codes[i] was recognised in lines[i].
  QList<ResultCode> codes;
  QList<QByteArray> lines;
};

// The recognizer is the caller's and is taken by reference, so an unfinished line left by one
// chunk is completed by the next.
Recognised FeedAll(tuner::ResultCodeRecognizer& recognizer, const QList<QByteArray>& chunks) {
  Recognised recognised;
  for (const QByteArray& chunk : chunks) {
    for (const tuner::ResultLine& result : recognizer.Feed(chunk)) {
      recognised.codes.append(result.code);
      recognised.lines.append(result.line);
    }
  }
  return recognised;
}

}  // namespace

class TestResultCodes : public QObject {
  Q_OBJECT
 private slots:
  void Recognises_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<ResultCode>>("codes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    using C = QList<ResultCode>;
    QTest::newRow("OK") << L{"OK\r"} << C{ResultCode::kOk} << L{"OK"};
    QTest::newRow("RING") << L{"RING\r"} << C{ResultCode::kRing} << L{"RING"};
    QTest::newRow("BUSY") << L{"BUSY\r"} << C{ResultCode::kBusy} << L{"BUSY"};
    QTest::newRow("VOICE") << L{"VOICE\r"} << C{ResultCode::kVoice} << L{"VOICE"};
    QTest::newRow("NO CARRIER") << L{"NO CARRIER\r"} << C{ResultCode::kNoCarrier}
                                << L{"NO CARRIER"};
    QTest::newRow("NO DIALTONE") << L{"NO DIALTONE\r"} << C{ResultCode::kNoDialTone}
                                 << L{"NO DIALTONE"};
    QTest::newRow("ERROR") << L{"ERROR\r"} << C{ResultCode::kError} << L{"ERROR"};
    QTest::newRow("CONNECT alone") << L{"CONNECT\r"} << C{ResultCode::kConnect} << L{"CONNECT"};
    QTest::newRow("CONNECT keeps the whole line")
        << L{"CONNECT 33600/ARQ/V90\r"} << C{ResultCode::kConnect} << L{"CONNECT 33600/ARQ/V90"};
    QTest::newRow("framed by CR LF")
        << L{"\r\nNO CARRIER\r\n"} << C{ResultCode::kNoCarrier} << L{"NO CARRIER"};
    QTest::newRow("blanks and controls trimmed")
        << L{" \t\x01VOICE \x7f\r"} << C{ResultCode::kVoice} << L{"VOICE"};
    // The length is given because a QByteArray built from a plain literal would stop at the first
    // NUL: 2 letters, the NUL, 7 letters and the CR make 11.
    QTest::newRow("NUL inside becomes a blank")
        << L{QByteArray("NO\0CARRIER\r", 11)} << C{ResultCode::kNoCarrier} << L{"NO CARRIER"};
    QTest::newRow("NUL around is trimmed")
        << L{QByteArray("\0OK\0\r", 5)} << C{ResultCode::kOk} << L{"OK"};
    // Only the third chunk brings the CR, so the first two report nothing.
    QTest::newRow("line split over chunks")
        << L{"\r\nNO DI", "ALT", "ONE\r\n"} << C{ResultCode::kNoDialTone} << L{"NO DIALTONE"};
    QTest::newRow("several lines in order")
        << L{"RING\r\nCONNECT 9600\r\nNO CARRIER\r\n"}
        << C{ResultCode::kRing, ResultCode::kConnect, ResultCode::kNoCarrier}
        << L{"RING", "CONNECT 9600", "NO CARRIER"};
    QTest::newRow("echo and answer lines pass")
        << L{"ATS203?\r\r\n040\r\n\r\nOK\r\n"} << C{ResultCode::kOk} << L{"OK"};
    QTest::newRow("unfinished line") << L{"NO CARRIER"} << C{} << L{};
    QTest::newRow("empty lines") << L{"\r\r\n\r  \r"} << C{} << L{};
    // Only CONNECT may be followed by more text; the other codes must fill the trimmed line.
    QTest::newRow("whole line must match") << L{"OKAY\rNO CARRIERS\rBUSY!\r"} << C{} << L{};
    QTest::newRow("CONNECT only at the start") << L{"XCONNECT\r"} << C{} << L{};
    QTest::newRow("case matters") << L{"ok\rconnect\r"} << C{} << L{};
    // Trimming touches the ends only. Two blanks are not folded into one, so this is not NO
    // CARRIER.
    QTest::newRow("inner blanks kept") << L{"NO  CARRIER\r"} << C{} << L{};
    QTest::newRow("overlong noise then a code")
        << L{QByteArray(5000, 'x') + "\r", "OK\r"} << C{ResultCode::kOk} << L{"OK"};
  }
  void Recognises() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<ResultCode>, codes);
    QFETCH(QList<QByteArray>, lines);
    // A new recognizer for each row keeps rows apart. The "unfinished line" row leaves NO CARRIER
    // pending, and the CR that opens the next row would otherwise complete it.
    tuner::ResultCodeRecognizer recognizer;
    const Recognised recognised = FeedAll(recognizer, chunks);
    QCOMPARE(recognised.codes, codes);
    QCOMPARE(recognised.lines, lines);
  }

  void ResetForgetsTheUnfinishedLine() {
    tuner::ResultCodeRecognizer recognizer;
    QVERIFY(recognizer.Feed("NO DI").isEmpty());
    recognizer.Reset();
    // Had the first piece survived, the joined line would read NO DIALTONE and be reported here.
    QVERIFY(recognizer.Feed("ALTONE\r").isEmpty());
    // Reset leaves the recognizer ready for use: the next whole line is recognised.
    QCOMPARE(recognizer.Feed("OK\r").size(), 1);
  }
};

QTEST_APPLESS_MAIN(TestResultCodes)
#include "test_result_codes.moc"
