// ctest label: e2e
// The connection speed group on the main window: the read's parser fed through the session, the
// protocol's rate lists, and read, write and append end to end against the simulated modem.
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/tuner/main_window_bench.h"
#include "tuner/app/main_window.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/speed_group.h"

using test_support::Control;

using RateLists = QList<QStringList>;  // min transmit, max transmit, min receive, max receive

namespace {

constexpr int kTimeoutMs = 10000;
// One read covers two sources: AT+MS? supplies the first six selectors and ATS210? the symbol
// rate. ATE1 comes first because the parser tells the answers apart by their echoes.
const QByteArray kReadCommands = "ATE1\rAT+MS?\rATS210?\r";
// Goes out after each setting command, so a write of all seven selectors sends it twice.
const QByteArray kStore = "at&w&w0&w1\r";
// Protocol, automatic mode, min and max transmit, min and max receive, symbol rate; "" for none.
const QStringList kSimulatorDefaults = {"V90", "Да", "300", "28800", "300", "56000", "3000"};
// What a parse that changes nothing leaves: the start, after "Нет" and "2400" were chosen.
const QStringList kBefore = {"", "Нет", "", "", "", "", "2400"};

// The rate lists A to F, written out as the group's description gives them.
const QStringList kListA = {"75", "300", "600", "1200", "2400", "4800", "7200", "9600"};
// The lists are built from one another, so these constants have to keep their order in the file. A
// has 8 entries and B has 10.
const QStringList kListB = kListA + QStringList{"12000", "14400"};
const QStringList kListC = kListB + QStringList{"16800", "19200", "21600", "24000", "26400",
                                                "28800", "29333", "30667", "31200", "33600"};
// D is C cut off after 28800. The parser row with a missing rate relies on 33600 not being in it.
const QStringList kListD =
    kListB + QStringList{"16800", "19200", "21600", "24000", "26400", "28800"};
// Unlike C and D, this list has 28000 and not 28800. That decides which rates a test can select
// before a protocol has filled the lists.
const QStringList kListE =
    kListB + QStringList{"16800", "19200", "21600", "24000", "26400", "28000", "29333",
                         "30667", "31200", "32000", "33333", "33600", "34000", "34667",
                         "36000", "37333", "38000", "38667", "40000", "41333", "42000",
                         "42667", "44000", "45333", "46000", "46667", "48000", "49333",
                         "50000", "50667", "52000", "53333", "54000", "54667", "56000"};
// 10 entries come from B and 48000 is the 27th after them, which makes 37. A rate added to E below
// 48000 would shift this cut and the one in StartLists.
const QStringList kListF = kListE.mid(0, 37);  // up to "48000"

// Before a protocol fills them the lists differ: minimum transmit has 22 entries and ends at
// 33600, maximum transmit ends at 48000, and both receive lists run to 56000.
RateLists StartLists() { return {kListE.mid(0, 22), kListF, kListE, kListE}; }

// A known protocol uses one list for both ends of a direction; only the start state has different
// lists for minimum and maximum transmit.
RateLists Lists(const QStringList& transmit, const QStringList& receive) {
  return {transmit, transmit, receive, receive};
}

// Echoes and answers run together without line ends, as the parser rows feed them. Both arguments
// go in unchecked, so a row can pass a malformed field on purpose.
QByteArray Reply(const QByteArray& ms, const QByteArray& s210) {
  return "ATE1OKAT+MS?+MS: " + ms + "OKATS210?" + s210 + "OK";
}

// The main window with the boxes recorded, and the simulated modem when the case needs one.
struct Bench : test_support::MainWindowBench {
  explicit Bench(std::optional<QStringList> modem_args = std::nullopt)
      : MainWindowBench(std::move(modem_args), "33a") {}

  tuner::SpeedGroup& Group() { return *Control<tuner::SpeedGroup>(form.get(), "GroupBox4"); }
  // In the order of the +MS fields, then the symbol rate.
  QList<QComboBox*> Selectors() {
    // The box names do not follow the field order: transmit is ComboBox5 and ComboBox6, receive is
    // ComboBox3 and ComboBox4. The expected string lists are compared by position, so this order
    // has to match theirs.
    tuner::SpeedGroup& g = Group();
    return {Control<QComboBox>(&g, "ComboBox2"), Control<QComboBox>(&g, "ComboBox9"),
            Control<QComboBox>(&g, "ComboBox5"), Control<QComboBox>(&g, "ComboBox6"),
            Control<QComboBox>(&g, "ComboBox3"), Control<QComboBox>(&g, "ComboBox4"),
            Control<QComboBox>(&g, "ComboBox8")};
  }
  QStringList Selected() {
    QStringList texts;
    for (QComboBox* list : Selectors()) texts << list->currentText();
    return texts;
  }
  // Selects each text in its list; "" leaves the list without a selection.
  void Choose(const QStringList& texts) {
    // findText returns -1 for a text that the list does not have, and index -1 clears the
    // selection. A rate missing from the current list is therefore dropped without notice. Texts
    // are matched by position, and a shorter list leaves the remaining selectors alone.
    for (int i = 0; i < texts.size(); ++i)
      Selectors()[i]->setCurrentIndex(Selectors()[i]->findText(texts[i]));
  }
  // Reads the entries from the window, in the order of RateLists. Inside Bench the name hides the
  // free function Lists, which builds the expected values.
  RateLists Lists() {
    tuner::SpeedGroup& g = Group();
    RateLists lists;
    for (QComboBox* list :
         {Control<QComboBox>(&g, "ComboBox5"), Control<QComboBox>(&g, "ComboBox6"),
          Control<QComboBox>(&g, "ComboBox3"), Control<QComboBox>(&g, "ComboBox4")}) {
      QStringList items;
      for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
      lists << items;
    }
    return lists;
  }
};

}  // namespace

// Each test starts from a new window with the start lists and no selection. StartState checks that
// state, and the other tests build on it.
class TestSpeedGroup : public QObject {
  Q_OBJECT

 private slots:
  void StartState() {
    Bench bench;
    QCOMPARE(bench.Selected(), QStringList(7, ""));
    QCOMPARE(bench.Lists(), StartLists());
    QVERIFY(bench.Group().isEnabled());
  }

  void FillRateLists_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<RateLists>("lists");
    QTest::newRow("V32") << "V32" << Lists(kListA, kListA);
    QTest::newRow("V32b") << "V32b" << Lists(kListB, kListB);
    QTest::newRow("V34") << "V34" << Lists(kListC, kListC);
    QTest::newRow("V90") << "V90" << Lists(kListD, kListE);
    QTest::newRow("V92") << "V92" << Lists(kListF, kListE);
    // The protocol is compared exactly: V32b is known and V32B is not. An unknown or empty name
    // leaves the lists as they are.
    QTest::newRow("letter case counts") << "V32B" << StartLists();
    QTest::newRow("empty text") << "" << StartLists();
  }
  void FillRateLists() {
    QFETCH(QString, protocol);
    QFETCH(RateLists, lists);
    Bench bench;
    // All four rates are in the start lists, so each one really is selected and the last check can
    // tell a kept selection from a lost one.
    bench.Choose({"", "", "300", "28000", "300", "56000"});
    bench.Group().FillRateLists(protocol);
    QCOMPARE(bench.Lists(), lists);
    const QStringList kept = {"300", "28000", "300", "56000"};
    // A refill clears the rate selections even where the new list has the same text: 300 is in
    // list A too, yet it does not stay selected. Without a refill all four stay.
    QCOMPARE(bench.Selected().mid(2, 4), lists == StartLists() ? kept : QStringList(4, ""));
  }

  // A protocol picked by the user refills the lists; one selected by the program does not.
  void ChoosingProtocol() {
    Bench bench;
    bench.Choose({"V32b", "", "300", "28000", "300", "56000"});
    QCOMPARE(bench.Lists(), StartLists());
    Control<QComboBox>(&bench.Group(), "ComboBox2")->setFocus();
    // Down goes from V32b to the entry after it, so the test also depends on V34 following V32b in
    // the protocol list.
    QTest::keyClick(Control<QComboBox>(&bench.Group(), "ComboBox2"), Qt::Key_Down);
    QCOMPARE(Control<QComboBox>(&bench.Group(), "ComboBox2")->currentText(), QString("V34"));
    QCOMPARE(bench.Lists(), Lists(kListC, kListC));
    QCOMPARE(bench.Selected().mid(2, 4), QStringList(4, ""));
  }

  // The read's parser as the dispatcher runs it on a transmit-empty event, after "Нет" and
  // "2400" were chosen. `lists` empty: the rate lists keep their start entries.
  void Parse_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<RateLists>("lists");
    QTest::addColumn<QString>("error");
    const RateLists v90 = Lists(kListD, kListE);
    const QByteArray ms = "V90,1,300,28800,300,56000";

    // The S210 value picks the symbol rate: 1 is 2400, 2 is 2800, 3 is 3000, 4 is 3200 and 5 is
    // 3429, as the rows here and in Write_data show.
    QTest::newRow("V90") << 8 << Reply(ms, "003") << kSimulatorDefaults << v90 << QString();
    // The lists are filled for the protocol before the rates are selected, and a rate the list
    // does not have selects its first entry: 33600 is not in D, so 75 is shown.
    QTest::newRow("rate missing from list D")
        << 8 << Reply("V90,1,300,33600,300,56000", "003")
        << QStringList{"V90", "Да", "300", "75", "300", "56000", "3000"} << v90 << QString();
    QTest::newRow("V92") << 8 << Reply("V92,0,300,48000,300,56000", "003")
                         << QStringList{"V92", "Нет", "300", "48000", "300", "56000", "3000"}
                         << Lists(kListF, kListE) << QString();
    QTest::newRow("V34") << 8 << Reply("V34,1,2400,33600,2400,33600", "004")
                         << QStringList{"V34", "Да", "2400", "33600", "2400", "33600", "3200"}
                         << Lists(kListC, kListC) << QString();
    // The protocol list falls to V32, but the rate lists go by the answer's text and stay
    // unfilled. The maximum transmit start list has no 28800, hence 75, while 56000 is found in
    // the receive list; V32's own list would end at 9600.
    QTest::newRow("unknown protocol V32B")
        << 8 << Reply("V32B,1,300,28800,300,56000", "003")
        << QStringList{"V32", "Да", "300", "75", "300", "56000", "3000"} << RateLists()
        << QString();
    QTest::newRow("blanks in front of numbers")
        << 8 << Reply("V90, 0,  300,\t28800,300, 56000", "001")
        << QStringList{"V90", "Нет", "300", "28800", "300", "56000", "2400"} << v90 << QString();
    // 1 is "Да" and 0 is "Нет". Another number is no error: it clears the selection, and the parse
    // goes on to the symbol rate.
    QTest::newRow("automatic mode 2")
        << 8 << Reply("V90,2,300,28800,300,56000", "003")
        << QStringList{"V90", "", "300", "28800", "300", "56000", "3000"} << v90 << QString();
    // A value without a symbol rate clears the earlier 2400, whereas a value that fails to convert
    // leaves it in place.
    QTest::newRow("S210 000") << 8 << Reply(ms, "000")
                              << kSimulatorDefaults.mid(0, 6) + QStringList{""} << v90 << QString();
    QTest::newRow("S210 007") << 8 << Reply(ms, "007")
                              << kSimulatorDefaults.mid(0, 6) + QStringList{""} << v90 << QString();
    // 13 & 7 = 5, which is 3429.
    QTest::newRow("S210 013, only the low bits count")
        << 8 << Reply(ms, "013") << kSimulatorDefaults.mid(0, 6) + QStringList{"3429"} << v90
        << QString();

    // A value that does not convert ends the parse; what was set by then stays.
    QTest::newRow("rate not a number")
        << 8 << Reply("V90,1,300,abc,300,56000", "003")
        << QStringList{"V90", "Нет", "300", "", "300", "56000", "2400"} << v90
        << "'abc' is not a valid integer value";
    // The maximum receive rate fails after the minimum receive rate was set. Together with the row
    // above this shows the order: protocol and lists, receive rates, transmit rates, automatic
    // mode, symbol rate. That is why the transmit rates are empty here and the mode is still "Нет"
    // although the answer says 1.
    QTest::newRow("a sixth comma stays in field 6")
        << 8 << Reply(ms + ",0", "003") << QStringList{"V90", "Нет", "", "", "300", "", "2400"}
        << v90 << "'56000,0' is not a valid integer value";
    // The six +MS fields are set before S210 is converted, so only the symbol rate keeps its
    // earlier 2400.
    QTest::newRow("S210 answered ERROR")
        << 8 << QByteArray("ATE1OKAT+MS?+MS: " + ms + "OKATS210?ERROR")
        << kSimulatorDefaults.mid(0, 6) + QStringList{"2400"} << v90
        << "'ERR' is not a valid integer value";
    // S210 is three digits like every register: a sign or a cut-off answer is no symbol rate.
    QTest::newRow("S210 negative")
        << 8 << Reply(ms, "-01") << kSimulatorDefaults.mid(0, 6) + QStringList{"2400"} << v90
        << "'-01' is not a valid integer value";
    QTest::newRow("S210 cut after two digits")
        << 8 << QByteArray("ATE1OKAT+MS?+MS: " + ms + "OKATS210?00")
        << kSimulatorDefaults.mid(0, 6) + QStringList{"2400"} << v90
        << "'00' is not a valid integer value";
    // Answers that hold no +MS settings change nothing and name what the modem said.
    QTest::newRow("+MS answered ERROR")
        << 8 << QByteArray("ATE1OKAT+MS?ERRORATS210?003OK") << kBefore << RateLists()
        << "'ERROR' is not a valid integer value";
    // The message quotes everything between the two echoes, the closing OK included.
    QTest::newRow("fewer than five commas")
        << 8 << Reply("V90,1,300,28800", "003") << kBefore << RateLists()
        << "'+MS: V90,1,300,28800OK' is not a valid integer value";
    // Without the ATS210? echo the quoted text runs to the end of the buffer and takes in 003OK.
    // Without the AT+MS? echo, in the next row, it starts at the beginning of the buffer.
    QTest::newRow("no S210 echo") << 8 << QByteArray("ATE1OKAT+MS?+MS: " + ms + "OK003OK")
                                  << kBefore << RateLists()
                                  << QString("'+MS: " + ms +
                                             "OK003OK' is not a valid integer value");
    QTest::newRow("no +MS echo") << 8 << QByteArray("+MS: " + ms + "OKATS210?003OK") << kBefore
                                 << RateLists()
                                 << QString("'+MS: " + ms + "OK' is not a valid integer value");

    // The 20 characters end with V90. The +MS echo is already there, but the parser does not start
    // yet, so the incomplete answer raises no error.
    QTest::newRow("20 characters wait")
        << 8 << Reply(ms, "003").left(20) << kBefore << RateLists() << QString();
    QTest::newRow("a write pending")
        << 0 << Reply(ms, "003") << kBefore << RateLists() << QString();
  }
  void Parse() {
    QFETCH(int, kind);
    const auto pending = static_cast<tuner::request::Kind>(kind);
    QFETCH(QByteArray, buffer);
    QFETCH(QStringList, selected);
    QFETCH(RateLists, lists);
    QFETCH(QString, error);

    Bench bench;
    bench.Choose(kBefore);
    bench.Feed(pending, buffer);

    QCOMPARE(bench.Selected(), selected);
    QCOMPARE(bench.Lists(), lists.isEmpty() ? StartLists() : lists);
    // A parse that fails midway changes some selectors too, so a change counts as completion only
    // together with an empty error. A row whose completed parse gave exactly kBefore would be
    // misjudged here.
    bench.CheckParsed(selected != kBefore && error.isEmpty(), pending, buffer, error);
  }

  // "Считать" against the modem.
  void Read_data() {
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("error");
    QTest::newRow("defaults") << QStringList() << kSimulatorDefaults << QString();
    QTest::newRow("firmware without S210")
        << QStringList{"--lacks", "S210"} << kSimulatorDefaults.mid(0, 6) + QStringList{"2400"}
        << "'ERR' is not a valid integer value";
    QTest::newRow("S210 answered negative") << QStringList{"--answer-register", "S210=-01"}
                                            << kSimulatorDefaults.mid(0, 6) + QStringList{"2400"}
                                            << "'-01' is not a valid integer value";
  }
  void Read() {
    QFETCH(QStringList, modem_args);
    QFETCH(QStringList, selected);
    QFETCH(QString, error);

    Bench bench(modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    // 2400 is neither the modem's 3000 nor empty, so when S210 fails, a symbol rate left untouched
    // can be told from one that was read or cleared.
    bench.Choose({"", "", "", "", "", "", "2400"});
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton9"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Selected(), selected, kTimeoutMs);
    bench.CheckRead(tuner::request::kSpeed, error, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), kReadCommands);
  }

  // "Записать", then a read: the transcript shows what the write sent, the read what the modem
  // took.
  void Write_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("read_back");
    const QStringList v92 = {"V92", "Нет", "300", "48000", "2400", "54000", "3429"};
    // The first six selectors go out as one +MS command, with "Нет" as 0, and the symbol rate as a
    // separate S210 command, with 3429 as 5.
    QTest::newRow("all seven") << "V92" << v92
                               << "AT+MS=V92,0,300,48000,2400,54000\r" + kStore + "ATS210=5\r" +
                                      kStore
                               << v92;
    // With none of the six chosen no +MS goes out, so the read shows the modem's defaults next to
    // the new symbol rate.
    QTest::newRow("only the symbol rate")
        << "" << QStringList{"", "", "", "", "", "", "2800"} << "ATS210=2\r" + kStore
        << kSimulatorDefaults.mid(0, 6) + QStringList{"2800"};
    // +MS is sent whole or not at all, and a missing field brings up no message box. No symbol
    // rate is chosen either, so the write sends nothing.
    QTest::newRow("automatic mode missing")
        << "V92" << QStringList{"V92", "", "300", "48000", "2400", "54000", ""} << QByteArray()
        << kSimulatorDefaults;
  }
  void Write() {
    QFETCH(QString, protocol);
    QFETCH(QStringList, chosen);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, read_back);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    // Has to come before Choose, because a refill clears the rate selections. The empty protocol
    // of one row leaves the start lists in place.
    bench.Group().FillRateLists(protocol);
    bench.Choose(chosen);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton10"));
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);

    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton9"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Selected(), read_back, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), sent + kReadCommands);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "В строку": the +MS fragment without the symbol rate, only when all six are chosen.
  void Append_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    // Uses 28000 because selecting V90 from the program does not refill the lists: the start lists
    // are still there, and they have no 28800 to select.
    const QString fragment = "+MS=V90,1,300,28000,300,56000";
    const QStringList all = {"V90", "Да", "300", "28000", "300", "56000", "3429"};
    QTest::newRow("after an init string") << all << 1 << "S7=60" + fragment;
    QTest::newRow("twice") << all << 2 << "S7=60" + fragment + fragment;
    QTest::newRow("one list without a selection")
        << QStringList{"V90", "Да", "300", "28000", "300", "", "3429"} << 1 << "S7=60";
  }
  void Append() {
    QFETCH(QStringList, chosen);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText("S7=60");
    bench.Choose(chosen);
    for (int i = 0; i < presses; ++i)
      bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton11"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    // Appending only reads the selectors; the choice stays for another press or a write.
    QCOMPARE(bench.Selected(), chosen);
    QVERIFY(bench.modem->Transcript().isEmpty());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

QTEST_MAIN(TestSpeedGroup)
#include "test_speed_group.moc"
