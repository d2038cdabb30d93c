// The chat script line that sends the init string, escaped where chat would read it otherwise.
#include <QtTest>

#include "tests/support/errors.h"
#include "tuner/core/dialers/chat_line.h"

// Line() checks the exact bytes of the expect-send pair, Refused() the full message for strings
// that cannot become one command.
class TestChatLine : public QObject {
  Q_OBJECT

 private slots:
  void Line_data() {
    QTest::addColumn<QString>("init_string");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "S7=60&K3" << QByteArray("OK ATS7=60&K3");
    // A bare blank would end the word that chat sends. The quotes therefore enclose AT together
    // with the string, while OK stays outside.
    QTest::newRow("blanks quote it") << "S7=60 M1" << QByteArray("OK 'ATS7=60 M1'");
    // The escapes are octal character codes: 136 is the caret, 047 the single quote and 042 the
    // double quote. The backslash is doubled, and C++ doubles each one again in this literal.
    QTest::newRow("caret, quotes and backslash escaped")
        << "S7=60^X'\"\\" << QByteArray("OK ATS7=60\\136X\\047\\042\\\\");
  }
  void Line() {
    QFETCH(QString, init_string);
    QFETCH(QByteArray, line);
    QCOMPARE(tuner::dialers::ChatInitLine(init_string), line);
  }

  void Refused_data() {
    QTest::addColumn<QString>("init_string");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString()
                           << QStringLiteral(
                                  "Строка инициализации выбранного модема пуста: "
                                  "скрипту chat нечего ей отправить");
    // The break would end the command after S7=60 and leave ATZ as a second one; code 10 is the
    // line feed.
    QTest::newRow("a line break") << QStringLiteral("S7=60\nATZ")
                                  << QStringLiteral(
                                         "Строку инициализации «S7=60\nATZ» нельзя "
                                         "передать модему: управляющий символ (код "
                                         "10) закончил бы команду");
  }
  void Refused() {
    QFETCH(QString, init_string);
    QFETCH(QString, message);
    QCOMPARE(test_support::ErrorOf([&] { tuner::dialers::ChatInitLine(init_string); }), message);
  }
};

QTEST_GUILESS_MAIN(TestChatLine)
#include "test_chat_line.moc"
