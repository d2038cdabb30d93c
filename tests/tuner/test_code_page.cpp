/*
 * Checks conversion between Unicode text and code page 1251 bytes in both directions, and what
 * encoding does with a character the page lacks.
 */
#include <QtTest>

#include "tuner/common/code_page.h"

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
    // The literal is split after \x88 because the b that follows is a hex digit and would extend
    // the escape.
    QCOMPARE(tuner::ToCodePage1251(QStringLiteral("a€b✓c")), QByteArray("a\x88"
                                                                        "b?c"));
  }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_code_page.moc"
