// The modem's answers to a write in the response buffer: when it is done, and which command it
// refused.
#include <QTest>

#include "tuner/core/session/write_answers.h"

// Checks how answers are matched to the commands of one write, using the echoes in the buffer: a
// command counts as answered once its whole echo is followed by OK or ERROR.
class TestWriteAnswers : public QObject {
  Q_OBJECT

 private slots:
  void Answers_data() {
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("both taken") << QByteArray("ATS91=12OKat&w&w0&w1OK") << true << QByteArray();
    // A refusal does not leave the write incomplete: both commands have their answer, and the
    // refused one is named as it was sent.
    QTest::newRow("the register refused")
        << QByteArray("ATS91=12ERRORat&w&w0&w1OK") << true << QByteArray("ATS91=12");
    QTest::newRow("the store refused")
        << QByteArray("ATS91=12OKat&w&w0&w1ERROR") << true << QByteArray("at&w&w0&w1");
    QTest::newRow("last answer still missing")
        << QByteArray("ATS91=12OKat&w&w0&w1") << false << QByteArray();
    // "at&w" is only the beginning of the second command, so it does not count as its echo.
    QTest::newRow("last echo still missing")
        << QByteArray("ATS91=12OKat&w") << false << QByteArray();
    QTest::newRow("nothing yet") << QByteArray() << false << QByteArray();
    // Two answers for two commands are not enough, since without echoes nothing ties them to the
    // commands.
    QTest::newRow("no echoes at all (echo off)") << QByteArray("OKOK") << false << QByteArray();
  }
  void Answers() {
    QFETCH(QByteArray, buffer);
    QFETCH(bool, complete);
    QFETCH(QByteArray, refused);
    const tuner::WriteAnswers answers = tuner::AnswersToWrite(buffer, {"ATS91=12", "at&w&w0&w1"});
    QCOMPARE(answers.complete, complete);
    QCOMPARE(answers.refused, refused);
  }

  // The same command twice in one write is answered in turn.
  void RepeatedCommands() {
    const QList<QByteArray> speed = {"AT+MS=V90,1,300,28800,300,56000", "at&w&w0&w1", "ATS210=3",
                                     "at&w&w0&w1"};
    // The store command stands second and fourth in the list. Its one answer here serves the
    // second place only; ATS210=3 and the fourth are still open.
    QVERIFY(
        !tuner::AnswersToWrite("AT+MS=V90,1,300,28800,300,56000OKat&w&w0&w1OK", speed).complete);
    const tuner::WriteAnswers answers = tuner::AnswersToWrite(
        "AT+MS=V90,1,300,28800,300,56000OKat&w&w0&w1OKATS210=3ERRORat&w&w0&w1OK", speed);
    QVERIFY(answers.complete);
    // The ERROR belongs to the third command, although the store after it was taken.
    QCOMPARE(answers.refused, QByteArray("ATS210=3"));
  }
};

QTEST_GUILESS_MAIN(TestWriteAnswers)
#include "test_write_answers.moc"
