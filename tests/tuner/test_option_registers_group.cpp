// ctest label: e2e
// The option registers on the "Регистры +" tab: the parser fed through the session, the append,
// and read and write end to end against the simulated modem on a pseudo-terminal.
#include <QTest>
#include <memory>

#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/tuner/main_window_bench.h"
#include "tuner/app/main_window.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/option_registers_group.h"

using test_support::Control;

namespace {

// Upper bound for the waits on the simulated modem; the waiting macros poll, so a passing case
// goes on as soon as its condition holds.
constexpr int kTimeoutMs = 10000;
// What the boxes show before a case, so that a change by the case is seen.
const QString kBefore1 = "01010101";
// The complement of kBefore1, and neither value is an expected result in the tables, so swapped or
// half-updated lists show up too.
const QString kBefore2 = "10101010";

// The firmware in the store decides Label5: "or1" renames the second register S17.
QString Bits(const platform::ui::CheckList* list) {
  // Item 0 comes first, so the string reads from the lowest bit up: a register value of 5 (1 + 4)
  // is "10100000", not "00000101".
  QString bits;
  for (int i = 0; i < list->count(); ++i) bits += list->Checked(i) ? '1' : '0';
  return bits;
}

// The inverse of Bits. Only as many items as `bits` has characters are touched, so a string
// shorter than the list would leave the remaining items as they were.
void SetBits(platform::ui::CheckList* list, const QString& bits) {
  for (int i = 0; i < bits.size(); ++i) list->SetChecked(i, bits[i] == '1');
}

// The main window with the boxes recorded; with `modem_args`, the simulated modem too.
struct Bench : test_support::MainWindowBench {
  // Null means no modem at all, while a pointer to an empty list still asks for one, without extra
  // arguments; Read's first row relies on that difference.
  explicit Bench(const QByteArray& version, const QStringList* modem_args = nullptr)
      : MainWindowBench(modem_args ? std::optional<QStringList>(*modem_args) : std::nullopt,
                        version) {}

  tuner::OptionRegistersGroup& Group() {
    return *Control<tuner::OptionRegistersGroup>(form.get(), "GroupBox3");
  }
  // The order is that of the `lists` columns: S216 first, then S218 or S17.
  QStringList Lists() {
    return {Bits(Control<platform::ui::CheckList>(&Group(), "CheckListBox1")),
            Bits(Control<platform::ui::CheckList>(form.get(), "CheckListBox2"))};
  }
  void SetLists(const QString& first, const QString& second) {
    SetBits(Control<platform::ui::CheckList>(&Group(), "CheckListBox1"), first);
    SetBits(Control<platform::ui::CheckList>(form.get(), "CheckListBox2"), second);
  }
};

}  // namespace

// Qt Test runs each private slot once per row of its `_data` partner. Every row builds its own
// Bench, so no check box, pending request or transcript carries over from one row to the next.
class TestOptionRegistersGroup : public QObject {
  Q_OBJECT

 private slots:
  // The parser as the dispatcher runs it. `lists` empty: the check boxes keep their state.
  void Parse_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("error");

    // Builds what a whole read leaves in the buffer: echoes and answers run together without line
    // ends. answers("005", "003") gives "ATE1OKATS216?005OKATS218?003OK", 30 characters.
    const auto answers = [](const char* s216, const char* s218) {
      return QByteArray("ATE1OKATS216?") + s216 + "OKATS218?" + s218 + "OK";
    };
    QTest::newRow("5 and 3") << QByteArray("33a") << 1 << answers("005", "003")
                             << QStringList{"10100000", "11000000"} << QString();
    QTest::newRow("001 checks the first item only")
        << QByteArray("33a") << 1 << answers("001", "000") << QStringList{"10000000", "00000000"}
        << QString();
    QTest::newRow("128 checks the last item only")
        << QByteArray("33a") << 1 << answers("128", "128") << QStringList{"00000001", "00000001"}
        << QString();
    QTest::newRow("255 checks all") << QByteArray("33a") << 1 << answers("255", "255")
                                    << QStringList{"11111111", "11111111"} << QString();
    // 300 & 127 is 44 (4 + 8 + 32), which checks items 2, 3 and 5. 999 & 127 is 103, so the last
    // item stays unchecked although bit 7 of 999 is set.
    QTest::newRow("above 255 keeps the low seven bits")
        << QByteArray("33a") << 1 << answers("300", "999") << QStringList{"00110100", "11100110"}
        << QString();
    // "ATS17?" is one character shorter than "ATS218?", so the value must be looked for one place
    // earlier after the echo.
    QTest::newRow("S17 answer right after its shorter echo")
        << QByteArray("or1") << 1 << QByteArray("ATE1OKATS216?005OKATS17?003OK")
        << QStringList{"10100000", "11000000"} << QString();
    QTest::newRow("20 characters wait")
        << QByteArray("33a") << 1 << answers("005", "003").left(20) << QStringList() << QString();
    // The cut buffer ends in "OKATS", so the S218 echo is not there and the three characters at
    // index 6, "ATS", are taken as its value. S216 had a good 005 by then, yet its list must stay
    // as it was.
    QTest::newRow("21 characters run it")
        << QByteArray("33a") << 1 << answers("005", "003").left(21) << QStringList()
        << "'ATS' is not a valid integer value";
    QTest::newRow("ERROR for S216")
        << QByteArray("33a") << 1 << QByteArray("ATE1OKATS216?ERRORATS218?003OK") << QStringList()
        << "'ERR' is not a valid integer value";
    // The first answer is valid here, so this row holds the rule that both values are converted
    // before either list changes.
    QTest::newRow("ERROR for S218") << QByteArray("33a") << 1 << answers("005", "ERROR")
                                    << QStringList() << "'ERR' is not a valid integer value";
    // With the six-character echo "ATS17?" not found, the value comes from index 5 of
    // "ATE1OKATS216?", which is "KAT"; for a seven-character echo it would be index 6.
    QTest::newRow("S218 echo where S17 is asked")
        << QByteArray("or1") << 1 << answers("005", "003") << QStringList()
        << "'KAT' is not a valid integer value";
    // Without its echo a value is taken from near the buffer's start, digits or not.
    QTest::newRow("no echoes") << QByteArray("33a") << 1 << QByteArray("OK0001230OK005OK003OK0000")
                               << QStringList{"01100111", "01100111"} << QString();
    // An ordinary integer conversion would accept "-12"; the parser must refuse it and leave both
    // lists alone.
    QTest::newRow("signed answer") << QByteArray("33a") << 1 << answers("-12", "003")
                                   << QStringList() << "'-12' is not a valid integer value";
    QTest::newRow("answer cut off")
        << QByteArray("33a") << 1 << QByteArray("ATE1OKATS216?005OKATS218?00") << QStringList()
        << "'00' is not a valid integer value";
    // The buffer is the good one from the first row; only the missing request keeps it from being
    // parsed.
    QTest::newRow("no read pending")
        << QByteArray("33a") << 0 << answers("005", "003") << QStringList() << QString();
  }
  void Parse() {
    QFETCH(QByteArray, version);
    QFETCH(int, kind);
    const auto pending = static_cast<tuner::request::Kind>(kind);
    QFETCH(QByteArray, buffer);
    QFETCH(QStringList, lists);
    QFETCH(QString, error);

    Bench bench(version);
    bench.SetLists(kBefore1, kBefore2);
    bench.Feed(pending, buffer);

    // An empty `lists` covers both the waiting and the failing rows; `error` tells them apart in
    // CheckParsed.
    const bool shown = !lists.isEmpty();
    // The parentheses are needed: the preprocessor would otherwise split the macro's arguments at
    // the comma inside the braces.
    QCOMPARE(bench.Lists(), (shown ? lists : QStringList{kBefore1, kBefore2}));
    bench.CheckParsed(shown, pending, buffer, error);
  }

  // "В строку": the assignments straight after the box's text; nothing is sent.
  void Append_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("init");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    const QStringList five_three = {"10100000", "11000000"};
    // No separator is put between the old text and the new, nor between the two assignments.
    QTest::newRow("after an init string")
        << QByteArray("33a") << "S7=60" << five_three << 1 << "S7=60S216=5S218=3";
    // A register with nothing checked is still written out as 0, not left out.
    QTest::newRow("all unchecked")
        << QByteArray("33a") << "" << QStringList{"00000000", "00000000"} << 1 << "S216=0S218=0";
    QTest::newRow("all checked") << QByteArray("33a") << "" << QStringList{"11111111", "11111111"}
                                 << 1 << "S216=255S218=255";
    QTest::newRow("S17") << QByteArray("or1") << "" << five_three << 1 << "S216=5S17=3";
    // A second press adds the pair again; it does not replace the assignments already there.
    QTest::newRow("twice") << QByteArray("33a") << "S7=60" << five_three << 2
                           << "S7=60S216=5S218=3S216=5S218=3";
  }
  void Append() {
    QFETCH(QByteArray, version);
    QFETCH(QString, init);
    QFETCH(QStringList, lists);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench(version);
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    bench.SetLists(lists[0], lists[1]);
    for (int i = 0; i < presses; ++i) Control<QToolButton>(&bench.Group(), "SpeedButton7")->click();
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Lists(), lists);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "Считать" against the modem. `lists` empty: the check boxes keep their state.
  void Read_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("error");
    QTest::newRow("defaults 5 and 3")
        << QByteArray("33a") << QStringList() << QByteArray("ATE1\rATS216?\rATS218?\r")
        << QStringList{"10100000", "11000000"} << QString();
    // The error for S218 does not shorten the exchange: all three commands are still sent, and
    // S216's good answer is not shown.
    QTest::newRow("firmware without S218") << QByteArray("33a") << QStringList{"--lacks", "S218"}
                                           << QByteArray("ATE1\rATS216?\rATS218?\r")
                                           << QStringList() << "'ERR' is not a valid integer value";
  }
  void Read() {
    QFETCH(QByteArray, version);
    QFETCH(QStringList, modem_args);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, lists);
    QFETCH(QString, error);

    Bench bench(version, &modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QVERIFY(Control<QPushButton>(&bench.Group(), "Button1")->isEnabled());
    bench.SetLists(kBefore1, kBefore2);

    Control<QPushButton>(&bench.Group(), "Button1")->click();
    // Waiting on the lists makes sense only for a read that succeeds. A failing one leaves them
    // unchanged, so they are compared after CheckRead, once the outcome is known.
    if (error.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(bench.Lists(), lists, kTimeoutMs);
    bench.CheckRead(tuner::request::kOptionRegisters, error, kTimeoutMs);
    if (!error.isEmpty()) QCOMPARE(bench.Lists(), (QStringList{kBefore1, kBefore2}));
    QCOMPARE(bench.modem->Transcript(), sent);
  }

  // "Записать", then "Считать": the transcript shows what the write sent, the read what the modem
  // took.
  void Write_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("all unchecked")
        << QByteArray("33a") << QStringList() << QStringList{"00000000", "00000000"}
        << QByteArray("ATS216=0S218=0\rat&w&w0&w1\rATE1\rATS216?\rATS218?\r");
    // The version in the store and the modem's firmware have to agree: the first makes the program
    // ask for S17, the second makes the modem know it.
    QTest::newRow("S17 on its firmware")
        << QByteArray("or1") << QStringList{"--firmware", "or1"}
        << QStringList{"10100000", "11000000"}
        << QByteArray("ATS216=5S17=3\rat&w&w0&w1\rATE1\rATS216?\rATS17?\r");
  }
  void Write() {
    QFETCH(QByteArray, version);
    QFETCH(QStringList, modem_args);
    QFETCH(QStringList, lists);
    QFETCH(QByteArray, sent);

    Bench bench(version, &modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    bench.SetLists(lists[0], lists[1]);
    Control<QToolButton>(&bench.Group(), "SpeedButton2")->click();
    // Checked without waiting: the write must be over when click() returns, or the read started
    // below would overlap it.
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);

    // Overwrites the state just written, so that `lists` can come back only through the modem's
    // answers.
    bench.SetLists(kBefore1, kBefore2);
    Control<QPushButton>(&bench.Group(), "Button1")->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.Lists(), lists, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), sent);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

QTEST_MAIN(TestOptionRegistersGroup)
#include "test_option_registers_group.moc"
