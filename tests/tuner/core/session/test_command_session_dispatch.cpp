// The response buffer, the dispatcher and the event log, fed directly as the port's events would
// feed them: no port is opened.
#include <QTest>
#include <memory>

#include "platform/error.h"
#include "tests/support/session_observer.h"
#include "tuner/core/session/command_session.h"

// Each test sets a request kind, feeds bytes with OnReceived and then calls OnTransmitEmpty, the
// only step here that runs a parser. With no event loop in between, the outcome can be checked
// right after each call.
class TestCommandSessionDispatch : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::RecordingSessionObserver> observer_;
  // Declared after the observer it is built on, so that it is also destroyed first.
  std::unique_ptr<tuner::CommandSession> session_;
  QList<test_support::ParserRun> runs_;

 private slots:
  void init() {
    observer_ = std::make_unique<test_support::RecordingSessionObserver>();
    session_ = std::make_unique<tuner::CommandSession>(*observer_);
    runs_.clear();
    // Gives the read kinds a parser that records its kind and buffer in runs_ and ends the
    // request. A test that calls SetParser afterwards replaces it for that kind.
    test_support::RecordEveryRead(*session_, runs_);
  }
  void cleanup() {
    session_.reset();
    observer_.reset();
  }

  void Thresholds_data() {
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("parsed");
    for (const tuner::request::Read& read : test_support::TunerReads()) {
      const tuner::request::Kind kind = read.kind;
      // Relies on the numeric order of the kinds: those from kTransmitLevel upwards use 10, the
      // lower ones 20.
      const int threshold = kind >= tuner::request::kTransmitLevel ? 10 : 20;
      QTest::addRow("kind %d, %d characters", static_cast<int>(kind), threshold)
          << kind << threshold << false;
      // The threshold itself is not enough: with 20, a buffer of 20 characters stays unparsed and
      // one of 21 is parsed.
      QTest::addRow("kind %d, %d characters", static_cast<int>(kind), threshold + 1)
          << kind << threshold + 1 << true;
    }
    QTest::newRow("kind 4, empty buffer") << tuner::request::kBusySignal << 0 << false;
    // 500 characters exceed both thresholds, so in this row and the next two only the lack of a
    // parser can keep the buffer unparsed.
    QTest::newRow("kind 0 has no parser") << tuner::request::kNone << 500 << false;
    QTest::newRow("kind 2 has no parser") << tuner::request::kBusySignalWrite << 500 << false;
    QTest::newRow("unknown kind 5") << static_cast<tuner::request::Kind>(5) << 500 << false;
  }
  void Thresholds() {
    QFETCH(tuner::request::Kind, kind);
    QFETCH(int, length);
    QFETCH(bool, parsed);
    // The filler has no line ends, which would be dropped and make the buffer shorter than the
    // length under test.
    const QByteArray text(length, '7');
    session_->SetRequestKind(kind);
    session_->OnReceived(text);
    session_->OnTransmitEmpty();
    if (parsed) {
      QCOMPARE(runs_.size(), 1);
      QCOMPARE(runs_[0].kind, kind);
      QCOMPARE(runs_[0].buffer, text);
      QCOMPARE(session_->RequestKind(), tuner::request::kNone);
      QVERIFY(session_->Buffer().isEmpty());
    } else {
      QVERIFY(runs_.isEmpty());
      QCOMPARE(session_->RequestKind(), kind);
      QCOMPARE(session_->Buffer(), text);
    }
  }

  void ReceivedBytes_data() {
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("buffer");
    using L = QList<QByteArray>;
    QTest::newRow("echo and answer run together")
        << tuner::request::kNone << L{"ATE1\r\r\nOK\r\nATS203?\r\r\n040\r\n\r\nOK\r\n"}
        << QByteArray("ATE1OKATS203?040OK");
    // CR and LF come in separate chunks here: each is dropped by itself, not just as a pair.
    QTest::newRow("appended in order over chunks")
        << tuner::request::kBusySignalWrite << L{"AT", "S2", "\r", "\n", "03?"}
        << QByteArray("ATS203?");
    QTest::newRow("only line ends")
        << tuner::request::kNone << L{"\r\n\r\n", "\n\r"} << QByteArray();
    QTest::newRow("other control bytes kept")
        << tuner::request::kNone << L{"\tA\x1b"} << QByteArray("\tA\x1b");
  }
  void ReceivedBytes() {
    QFETCH(tuner::request::Kind, kind);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, buffer);
    session_->SetRequestKind(kind);
    for (const QByteArray& chunk : chunks) session_->OnReceived(chunk);
    QCOMPARE(session_->Buffer(), buffer);
    QCOMPARE(session_->RequestKind(), kind);
  }

  // Line ends are not characters of the buffer, so they do not count towards a threshold.
  void LineEndsDoNotCount() {
    session_->SetRequestKind(tuner::request::kBusySignal);
    session_->OnReceived("\r\nATE1\r\r\nOK\r\nATS203?\r\r\n0\r\n\r\n");
    // ATE1, OK, ATS203? and 0 make 4 + 2 + 7 + 1 = 14. The next chunk adds the six characters
    // 40OKAT, which gives exactly 20 and no run; the S makes 21 and the parser runs.
    QCOMPARE(session_->Buffer().size(), 14);
    session_->OnReceived("40OKAT\r\n");
    session_->OnTransmitEmpty();
    QVERIFY(runs_.isEmpty());
    session_->OnReceived("S");
    session_->OnTransmitEmpty();
    QCOMPARE(runs_.size(), 1);
  }

  // A parser that fails leaves kind and buffer for a later transmit-empty event, which runs it
  // again with what the buffer then holds.
  void FailingParserRunsAgainLater() {
    int calls = 0;
    QString value;
    session_->SetParser(tuner::Describe(tuner::SettingGroup::kBusySignal).read,
                        [&](const QByteArray&) {
                          ++calls;
                          value = session_->ValueAfterEcho("ATS203?").text;
                          // Not reached when the conversion above throws, which is why kind and
                          // buffer survive the failure.
                          session_->EndRequest();
                        });
    session_->SetRequestKind(tuner::request::kBusySignal);
    // 30 characters, so past the threshold of 20, but without the ATS203? echo that the parser
    // asks for.
    session_->OnReceived("ATE1OKATS204?070OKATS205?030OK");
    try {
      // Called directly, the dispatcher lets the parser's error through to its caller.
      session_->OnTransmitEmpty();
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.Message(), QStringLiteral("'ATS' is not a valid integer value"));
    }
    QCOMPARE(session_->RequestKind(), tuner::request::kBusySignal);
    QCOMPARE(session_->Buffer(), QByteArray("ATE1OKATS204?070OKATS205?030OK"));

    // Appended to the 30 characters already there; the echo is now found and its value reads 040.
    session_->OnReceived("ATS203?040OK");
    session_->OnTransmitEmpty();
    QCOMPARE(calls, 2);
    QCOMPARE(value, QStringLiteral("040"));
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
  }

  // A parser that does not end its request (no echo found yet) is run again at every event.
  void PendingParserKeepsTheRequest() {
    int calls = 0;
    session_->SetParser(tuner::Describe(tuner::SettingGroup::kTransmitLevel).read,
                        [&](const QByteArray& buffer) {
                          ++calls;
                          if (buffer.contains("ATS91?")) session_->EndRequest();
                        });
    session_->SetRequestKind(tuner::request::kTransmitLevel);
    // 17 characters are past this kind's threshold of 10, so both events below run the parser
    // although nothing new arrives between them.
    session_->OnReceived("ATE1OKATS10?014OK");
    session_->OnTransmitEmpty();
    session_->OnTransmitEmpty();
    QCOMPARE(calls, 2);
    QCOMPARE(session_->RequestKind(), tuner::request::kTransmitLevel);
    session_->OnReceived("ATS91?010OK");
    session_->OnTransmitEmpty();
    QCOMPARE(calls, 3);
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
    // The request has ended and the buffer is empty, so a further event must not call the parser
    // again.
    session_->OnTransmitEmpty();
    QCOMPARE(calls, 3);
  }

  void EndRequestClears() {
    session_->SetRequestKind(tuner::request::kSpeed);
    // Four characters are below either threshold: ending a request does not depend on a parser
    // having run.
    session_->OnReceived("ATE1");
    session_->EndRequest();
    QCOMPARE(session_->RequestKind(), tuner::request::kNone);
    QVERIFY(session_->Buffer().isEmpty());
  }

  // Without a request to end it, the buffer stops growing at a bound instead of without limit.
  void BufferIsBounded() {
    const QByteArray bound(tuner::CommandSession::kMaxBuffer, 'x');
    session_->OnReceived(bound);
    // The buffer is exactly full, so these four bytes are dropped and the older ones stay.
    session_->OnReceived("more");
    QCOMPARE(session_->Buffer(), bound);
  }

  void EventLog_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no dial tone") << QByteArray("\r\nNO DIALTONE\r\n")
                                  << QStringList{"No dialtone"};
    QTest::newRow("voice") << QByteArray("\r\nVOICE\r\n") << QStringList{"Voice line"};
    // Only the connect line carries the received text; the other codes give a fixed wording.
    QTest::newRow("connect with the whole line")
        << QByteArray("\r\nCONNECT 33600/ARQ\r\n") << QStringList{"Connect: CONNECT 33600/ARQ"};
    QTest::newRow("no carrier") << QByteArray("\r\nNO CARRIER\r\n") << QStringList{"No Carrier."};
    // A bare CR is enough to end a line. These result codes, and the command echo, add nothing to
    // the log.
    QTest::newRow("codes without a line")
        << QByteArray("OK\rERROR\rBUSY\rRING\rATS203?\r") << QStringList{};
    QTest::newRow("several in order") << QByteArray("VOICE\rOK\rNO CARRIER\rNO DIALTONE\r")
                                      << QStringList{"Voice line", "No Carrier.", "No dialtone"};
  }
  void EventLog() {
    QFETCH(QByteArray, received);
    QFETCH(QStringList, lines);
    // The bytes enter at the modem instead of OnReceived. The lines reach the observer with no
    // request pending and no transmit-empty event.
    session_->Modem().Receive(received);
    QCOMPARE(observer_->result_lines, lines);
  }
};

QTEST_MAIN(TestCommandSessionDispatch)
#include "test_command_session_dispatch.moc"
