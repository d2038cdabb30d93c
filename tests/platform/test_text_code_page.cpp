/*
 * Checks the conversion between QString and code page 1251 in both directions, and what happens
 * when it cannot be done. A character without a place in the code page is either substituted or
 * refused, depending on the argument, while an unknown code page is an error in both directions.
 * The error tests catch platform::Error and compare its whole message, so a call that throws
 * nothing leaves the text empty and fails.
 */
#include <QtTest>

#include "platform/error.h"
#include "platform/text/code_page.h"

using platform::text::Unmappable;

class TestCodePage : public QObject {
  Q_OBJECT
 private slots:
  void RoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii command") << QStringLiteral("ATS203=40") << QByteArray("ATS203=40");
    // The last letter is the Cyrillic а, a single byte 0xE0 in this code page, not the Latin a,
    // which would be 0x61.
    QTest::newRow("cyrillic a") << QStringLiteral("28а") << QByteArray("28\xE0");
    QTest::newRow("empty") << QString() << QByteArray();
  }
  void RoundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(platform::text::ToCp1251(text), bytes);
    QCOMPARE(platform::text::FromCp1251(bytes), text);
  }
  // The modem dialogue takes a substitute; a file for another program refuses the text whole.
  void MissingCharacter() {
    // The euro sign has a place in the code page, 0x88, and only the check mark becomes "?". The
    // expected literal is split because "\x88b" would be read as one longer hex escape.
    QCOMPARE(platform::text::ToCp1251(QStringLiteral("a€b✓c")), QByteArray("a\x88"
                                                                           "b?c"));
    QString error;
    try {
      platform::text::ToCp1251(QStringLiteral("a€b✓c"), Unmappable::kRefuse);
    } catch (const platform::Error& e) {
      error = e.Message();
    }
    QCOMPARE(error, QStringLiteral("Text cannot be written in code page 1251: \"a€b✓c\"."));
    // Refusal applies only to text that does not fit; text that does converts as usual.
    QCOMPARE(platform::text::ToCp1251(QStringLiteral("28а"), Unmappable::kRefuse),
             QByteArray("28\xE0"));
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
        platform::text::ToCodePage(QStringLiteral("40"), "NO-SUCH-CODE-PAGE");
      else
        platform::text::FromCodePage("040", "NO-SUCH-CODE-PAGE");
    } catch (const platform::Error& e) {
      error = e.Message();
    }
    // Error 22 is EINVAL on Linux, and the message has to name the code page asked for.
    QCOMPARE(error, QStringLiteral("Can't open a converter for code page NO-SUCH-CODE-PAGE "
                                   "(error 22: Invalid argument)"));
  }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_text_code_page.moc"
