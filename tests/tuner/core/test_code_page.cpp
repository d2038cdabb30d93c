/*
 * Checks the conversion between QString and code page 1251 bytes in both directions. The table
 * rows must survive the round trip, a character outside the page must turn into a question mark,
 * and an unknown page must raise platform::Error.
 */
#include <QtTest>

#include "platform/error.h"
#include "tuner/core/code_page.h"

class TestCodePage : public QObject {
  Q_OBJECT
 private slots:
  void RoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii command") << QStringLiteral("ATS203=40") << QByteArray("ATS203=40");
    QTest::newRow("cyrillic a") << QStringLiteral("28а") << QByteArray("28\xE0");
    QTest::newRow("empty") << QString() << QByteArray();
  }
  void RoundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(tuner::ToCodePage1251(text), bytes);
    QCOMPARE(tuner::FromCodePage1251(bytes), text);
  }
  void MissingCharacterBecomesQuestionMark() {
    // The euro sign exists in 1251 as 0x88, the check mark does not. The literal is split because
    // b is a hex digit and would otherwise join the escape.
    QCOMPARE(tuner::ToCodePage1251(QStringLiteral("a€b✓c")), QByteArray("a\x88"
                                                                        "b?c"));
  }

  // A code page the system cannot convert is an error, not an empty text: a command would
  // otherwise go out without its value ("ATS203=\r").
  void MissingConverterIsAnError_data() {
    QTest::addColumn<bool>("to_code_page");
    QTest::newRow("text to the code page") << true;
    QTest::newRow("answer from the code page") << false;
  }
  void MissingConverterIsAnError() {
    QFETCH(bool, to_code_page);
    QString error;
    try {
      if (to_code_page)
        tuner::ToCodePage(QStringLiteral("40"), "NO-SUCH-CODE-PAGE");
      else
        tuner::FromCodePage("040", "NO-SUCH-CODE-PAGE");
    } catch (const platform::Error& e) {
      error = e.Message();
    }
    // If nothing is thrown, error stays empty and this comparison fails, so silence is caught as
    // well.
    QCOMPARE(error, QStringLiteral("Can't open a converter for code page NO-SUCH-CODE-PAGE "
                                   "(error 22: Invalid argument)"));
  }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_code_page.moc"
