// What the search's progress window says while ports are asked and once they all have been.
#include <QTest>

#include "tuner/selection/modem_search_offer.h"

using tuner::SearchPort;

// Checks the progress text as a plain function of the ports still being asked and whether a modem
// was found, so no simulated modem, hive or window is needed.
class TestModemSearchOffer : public QObject {
  Q_OBJECT

 private slots:
  void ProgressText_data() {
    QTest::addColumn<std::vector<SearchPort>>("asking");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");
    const SearchPort com1{1, QStringLiteral("/dev/ttyS0")};
    const SearchPort com3{3, QStringLiteral("/dev/ttyUSB0")};
    QTest::newRow("two ports asked") << std::vector<SearchPort>{com1, com3} << false
                                     << QStringLiteral("Поиск модема: опрашиваются COM1, COM3");
    // With one port left the device path joins the COM name, while two ports give names alone.
    // `found` is already true here, yet the text still reports asking.
    QTest::newRow("the last port asked")
        << std::vector<SearchPort>{com3} << true
        << QStringLiteral("Поиск модема: опрашивается COM3 (/dev/ttyUSB0)");
    // Only an empty list lets `found` choose the wording.
    QTest::newRow("all asked, a modem found")
        << std::vector<SearchPort>{} << true
        << QStringLiteral("Поиск модема: найденное устанавливается…");
    QTest::newRow("all asked, nothing found")
        << std::vector<SearchPort>{} << false << QStringLiteral("Поиск модема: модем не найден");
  }
  // Qt Test runs this once per row of `ProgressText_data`; the fetched names and types must match
  // its columns.
  void ProgressText() {
    QFETCH(std::vector<SearchPort>, asking);
    QFETCH(bool, found);
    QFETCH(QString, text);
    QCOMPARE(tuner::SearchProgressText(asking, found), text);
  }
};

QTEST_GUILESS_MAIN(TestModemSearchOffer)
#include "test_modem_search_offer.moc"
