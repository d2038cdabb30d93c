// ctest label: e2e
// The two slider groups on the main window, one table row per group and case: transmit level
// (S91 shown as a level from -20 to -3) and tone dialing speed (S11 on the slider, unscaled).
// Their parsers fed through the session, the sliders' own moves, and read, write and append end
// to end against the simulated modem on a pseudo-terminal at the real pace.
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/support/user_input.h"
#include "tests/tuner/main_window_bench.h"
#include "tuner/app/main_window.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/slider_register_group.h"

using test_support::Control;

namespace {

// Upper limit in milliseconds for the waits on the simulated modem. The QTRY checks return as soon
// as the value matches, so only a failing case spends the full time.
constexpr int kTimeoutMs = 10000;

// A group's controls by the names the form gives them, and what its read sends.
struct GroupNames {
  const char* box;
  const char* slider;
  const char* label;
  const char* read;
  const char* write;
  const char* append;
  // The bytes one press of the read button puts on the line, compared with the modem's transcript.
  // Both groups end by asking for S91, the tone group too, though its label and slider come from
  // S11 alone.
  QByteArray read_commands;
  // The request the group's parser answers to. Under kNone even a complete answer changes nothing,
  // which the rows without a pending request check.
  tuner::request::Kind kind;
  int away;  // a position that no case reads back
};

// Slider and register run in opposite directions: S91 = 23 - position, for positions 3 to 20.
// Position 13 is S91=10 with the label -10, position 20 is S91=3 and position 3 is S91=20. The
// last value, 5, would be S91=18, which no write row expects back.
const GroupNames kTransmitLevel = {"LMDGroupBox1",
                                   "RxSlider1",
                                   "RxLabel1",
                                   "SpeedButton12",
                                   "SpeedButton13",
                                   "SpeedButton14",
                                   "ATE1\rATS10?\rATS91?\r",
                                   tuner::request::kTransmitLevel,
                                   5};
// No scaling in this group: position 70 is S11=70 with the label 70, and the range runs from 3 to
// 100. The last value can be 50 because the write rows read back 13, 95, 100, 3 and 70.
const GroupNames kToneDialing = {"GroupBox5",
                                 "RxSlider4",
                                 "RxLabel12",
                                 "SpeedButton22",
                                 "SpeedButton23",
                                 "SpeedButton24",
                                 "ATE1\rATS11?\rATS91?\r",
                                 tuner::request::kToneDialing,
                                 50};

// The table's group column holds the box's object name.
const GroupNames& Names(const QString& box) {
  // Any name other than the transmit level's box gives the tone group, so a third group would need
  // a branch of its own here. The reference points to a constant, so a Bench can keep it after the
  // row's string is gone.
  return box == QLatin1String(kTransmitLevel.box) ? kTransmitLevel : kToneDialing;
}

// The main window with the boxes recorded, and the simulated modem when the case needs one.
struct Bench : test_support::MainWindowBench {
  // Leaving out modem_args and passing an empty list are different things: the first gives a bench
  // for feeding the parser only, the second starts the modem with its default settings. A test
  // that uses bench.modem has to pass a list.
  explicit Bench(const QString& box, std::optional<QStringList> modem_args = std::nullopt)
      : MainWindowBench(std::move(modem_args)), names(Names(box)) {}

  // The slider, label and buttons are looked up inside this box and not in the whole form, so the
  // names in GroupNames have to be right for the group they belong to.
  tuner::SliderRegisterGroup& Group() {
    return *Control<tuner::SliderRegisterGroup>(form.get(), names.box);
  }
  platform::ui::Slider* SliderControl() {
    return Control<platform::ui::Slider>(&Group(), names.slider);
  }
  int Slider() { return SliderControl()->value(); }
  QLabel* LabelControl() { return Control<QLabel>(&Group(), names.label); }
  QString Label() { return LabelControl()->text(); }
  void Press(const char* button) { Click(Control<QToolButton>(&Group(), button)); }

  // Bound only after the base class has been constructed; the accessors above find their controls
  // through it.
  const GroupNames& names;
};

}  // namespace

// Each test builds a new Bench for every row, so position, label and session state do not carry
// over. The slider of a new window stands at 13 with an empty label, which is why 13 is the
// expected position in parser rows that change nothing.
class TestSliderRegisterGroup : public QObject {
  Q_OBJECT

 private slots:
  // `label` empty: the read has not completed, slider and label keep their state.
  void Parse_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");

    const QString level = kTransmitLevel.box;
    const tuner::request::Kind level_kind = kTransmitLevel.kind;
    // The parser does nothing until more than 10 characters have arrived. These are exactly 10, so
    // the label stays empty although all three digits are there, and no error is raised.
    QTest::newRow("S91: 10 characters wait")
        << level << level_kind << QByteArray("ATS91?010O") << 13 << ""
        << "";
    // The answer 010 gives 23 - 10 = 13, where the slider stood anyway, so here only the label
    // shows that the parser ran.
    QTest::newRow("S91: 11 characters run it")
        << level << level_kind << QByteArray("ATS91?010OK") << 13 << "-10"
        << "";
    // Length alone is not enough. These 11 characters answer S10, and without the ATS91? echo the
    // parser goes on waiting and reports no error.
    QTest::newRow("S91: 11 characters without the echo wait")
        << level << level_kind << QByteArray("OKATS10?014") << 13 << ""
        << "";
    QTest::newRow("S91: answer 010")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?010OK") << 13 << "-10"
        << "";
    QTest::newRow("S91: answer 003, right end")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?003OK") << 20 << "-3"
        << "";
    QTest::newRow("S91: answer 020, left end")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?020OK") << 3 << "-20"
        << "";
    // The label shows the answer as it came, the slider the nearest position it has: 23 - 0 = 23
    // is cut to 20 under the label -0. In the next row 23 - 25 = -2 is cut to 3 under the label
    // -25.
    QTest::newRow("S91: answer 000 beyond the right end")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?000OK") << 20 << "-0"
        << "";
    QTest::newRow("S91: answer 025 beyond the left end")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?025OK") << 3 << "-25"
        << "";
    // The digits are taken after the first ATS91? in the buffer, so 007 gives 23 - 7 = 16. Going
    // by the second echo would give 13 and -10.
    QTest::newRow("S91: first echo counts")
        << level << level_kind << QByteArray("OKATS91?007OKATS91?010OK") << 16 << "-7"
        << "";
    // The three characters after the echo are converted whatever they are, so the modem's ERROR
    // appears in the message as 'ERR'. A failed conversion leaves slider and label as they were.
    QTest::newRow("S91: ERROR") << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?ERROR")
                                << 13 << ""
                                << "'ERR' is not a valid integer value";
    // A part of the answer would read as another number ("01" of "010"), and nothing would run
    // the parser again for this request: the conversion error names what arrived.
    QTest::newRow("S91: answer cut after two digits")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?01") << 13 << ""
        << "'01' is not a valid integer value";
    // The buffer ends right after the echo, so the text to convert is empty. With the echo present
    // and more than 10 characters in, this is a failed answer and not one to wait for.
    QTest::newRow("S91: echo without digits")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?") << 13 << ""
        << "'' is not a valid integer value";
    // An ordinary integer conversion would take -01 as -1 and push the slider to its right end.
    // The parser wants three digits, so the sign is reported like any other text.
    QTest::newRow("S91: a sign is no register value")
        << level << level_kind << QByteArray("ATE1OKATS10?014OKATS91?-01OK") << 13 << ""
        << "'-01' is not a valid integer value";
    // The same answer moves the slider to 20 in the row for the right end. With no request pending
    // it is left alone and raises no error.
    QTest::newRow("S91: no request pending")
        << level << tuner::request::kNone << QByteArray("ATE1OKATS10?014OKATS91?003OK") << 13 << ""
        << "";

    const QString tone = kToneDialing.box;
    const tuner::request::Kind tone_kind = kToneDialing.kind;
    QTest::newRow("S11: 10 characters wait")
        << tone << tone_kind << QByteArray("ATS11?095O") << 13 << ""
        << "";
    QTest::newRow("S11: 11 characters run it")
        << tone << tone_kind << QByteArray("ATS11?095OK") << 95 << "95"
        << "";
    // The 010 belongs to S91 and must not be taken for S11: without an ATS11? echo the parser
    // waits.
    QTest::newRow("S11: 11 characters with another echo wait")
        << tone << tone_kind << QByteArray("OKATS91?010") << 13 << ""
        << "";
    QTest::newRow("S11: answer 095")
        << tone << tone_kind << QByteArray("ATE1OKATS11?095OKATS91?010OK") << 95 << "95"
        << "";
    // Unscaled, the answer is cut directly: 150 puts the slider at 100 and, in the next row, 002
    // puts it at 3. The labels keep the answered number without leading zeros, 150 and 2.
    QTest::newRow("S11: answer 150 beyond the right end")
        << tone << tone_kind << QByteArray("ATE1OKATS11?150OKATS91?010OK") << 100 << "150"
        << "";
    QTest::newRow("S11: answer 002 beyond the left end")
        << tone << tone_kind << QByteArray("ATE1OKATS11?002OKATS91?010OK") << 3 << "2"
        << "";
    // The echo is searched for in the whole buffer, so another register's answer in front of it
    // does no harm.
    QTest::newRow("S11: answer of S91 first")
        << tone << tone_kind << QByteArray("ATE1OKATS91?010OKATS11?070OK") << 70 << "70"
        << "";
    QTest::newRow("S11: ERROR") << tone << tone_kind << QByteArray("ATE1OKATS11?ERRORATS91?010OK")
                                << 13 << ""
                                << "'ERR' is not a valid integer value";
    // A part of the answer would read as another number ("09" of "095"), and nothing would run
    // the parser again for this request: the conversion error names what arrived.
    QTest::newRow("S11: answer cut after two digits")
        << tone << tone_kind << QByteArray("ATE1OKATS11?09") << 13 << ""
        << "'09' is not a valid integer value";
    QTest::newRow("S11: echo without digits")
        << tone << tone_kind << QByteArray("ATE1OKATS11?") << 13 << ""
        << "'' is not a valid integer value";
    QTest::newRow("S11: no request pending")
        << tone << tuner::request::kNone << QByteArray("ATE1OKATS11?095OK") << 13 << ""
        << "";
  }
  void Parse() {
    QFETCH(QString, group);
    QFETCH(tuner::request::Kind, kind);
    QFETCH(QByteArray, buffer);
    QFETCH(int, slider);
    QFETCH(QString, label);
    QFETCH(QString, error);

    Bench bench(group);
    bench.Feed(kind, buffer);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    // The label column also marks a completed parse. Waiting and failing rows both leave it empty,
    // and the error column tells those two apart.
    bench.CheckParsed(!label.isEmpty(), kind, buffer, error);
  }

  // The user's moves: the label follows each one, so it shows what "Записать" sends. A value the
  // tuner sets shows nothing until the user moves.
  void Move_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("written");

    const QString level = kTransmitLevel.box;
    // Label and command both follow from the position after the move: 23 - 14 = 9 gives -9 and
    // ATS91=9. A step to the right raises the level and lowers the register value.
    QTest::newRow("S91: one step right")
        << level << 13 << "Right" << 14 << "-9" << QByteArray("ATS91=9");
    QTest::newRow("S91: one step left")
        << level << 13 << "Left" << 12 << "-11" << QByteArray("ATS91=11");
    QTest::newRow("S91: to the left end")
        << level << 4 << "Left" << 3 << "-20" << QByteArray("ATS91=20");
    // At its end the slider cannot move, so no label appears. The write goes by the position all
    // the same and sends 23 - 20 = 3.
    QTest::newRow("S91: against the right end")
        << level << 20 << "Right" << 20 << "" << QByteArray("ATS91=3");
    QTest::newRow("S91: wheel up")
        << level << 13 << "wheel up" << 14 << "-9" << QByteArray("ATS91=9");
    QTest::newRow("S91: wheel down")
        << level << 13 << "wheel down" << 12 << "-11" << QByteArray("ATS91=11");

    const QString tone = kToneDialing.box;
    QTest::newRow("S11: one step right")
        << tone << 13 << "Right" << 14 << "14" << QByteArray("ATS11=14");
    QTest::newRow("S11: to the left end")
        << tone << 4 << "Left" << 3 << "3" << QByteArray("ATS11=3");
    QTest::newRow("S11: against the left end")
        << tone << 3 << "Left" << 3 << "" << QByteArray("ATS11=3");
    QTest::newRow("S11: wheel up")
        << tone << 13 << "wheel up" << 14 << "14" << QByteArray("ATS11=14");
    QTest::newRow("S11: wheel down to the left end")
        << tone << 4 << "wheel down" << 3 << "3" << QByteArray("ATS11=3");
  }
  void Move() {
    QFETCH(QString, group);
    QFETCH(int, start);
    QFETCH(QString, move);
    QFETCH(int, slider);
    QFETCH(QString, label);
    QFETCH(QByteArray, written);

    Bench bench(group, QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    // The preset has to leave the label empty; otherwise the label check after the move could not
    // tell the user's move from this call.
    bench.SliderControl()->SetValue(start);
    QVERIFY(bench.Label().isEmpty());
    test_support::MoveSlider(bench.SliderControl(), move);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    // What the label shows is what goes out.
    bench.Press(bench.names.write);
    QTRY_COMPARE_WITH_TIMEOUT(bench.modem->Transcript(), written + "\rat&w&w0&w1\r", kTimeoutMs);
  }

  // "Считать" against the modem, the slider preset to `start`.
  void Read_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("error");

    const QString level = kTransmitLevel.box;
    // The slider starts at 5 so that reaching 23 - 10 = 13 proves something: a new window already
    // stands at 13 and would hide a read that did nothing.
    QTest::newRow("S91: default S91=10") << level << QStringList() << 5 << "-10" << 13 << "";
    // The read begins with ATE1, which switches the echo back on. The parser finds its answer by
    // the echo, so without that command this modem's answer would go unrecognised.
    QTest::newRow("S91: echo off before the read")
        << level << QStringList{"--echo-off"} << 5 << "-10" << 13 << "";
    QTest::newRow("S91: ERROR for S91") << level << QStringList{"--error-register", "S91"} << 5
                                        << "" << 5 << "'ERR' is not a valid integer value";
    QTest::newRow("S91: answer cut after two digits")
        << level << QStringList{"--answer-register", "S91=01"} << 5 << "" << 5
        << "'01' is not a valid integer value";

    const QString tone = kToneDialing.box;
    QTest::newRow("S11: default S11=95") << tone << QStringList() << 40 << "95" << 95 << "";
    QTest::newRow("S11: ERROR for S11") << tone << QStringList{"--error-register", "S11"} << 40
                                        << "" << 40 << "'ERR' is not a valid integer value";
    QTest::newRow("S11: answer cut after two digits")
        << tone << QStringList{"--answer-register", "S11=09"} << 40 << "" << 40
        << "'09' is not a valid integer value";
  }
  void Read() {
    QFETCH(QString, group);
    QFETCH(QStringList, modem_args);
    QFETCH(int, start);
    QFETCH(QString, label);
    QFETCH(int, slider);
    QFETCH(QString, error);

    Bench bench(group, modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    bench.SliderControl()->SetValue(start);
    bench.Press(bench.names.read);
    // The preset leaves the label empty, so its text appearing means the read has completed. In
    // the error rows it never fills, and they go straight to CheckRead, which takes the same time
    // limit.
    if (error.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), label, kTimeoutMs);
    bench.CheckRead(bench.names.kind, error, kTimeoutMs);
    QCOMPARE(bench.Slider(), slider);
    if (!error.isEmpty()) QVERIFY(bench.Label().isEmpty());
    QCOMPARE(bench.modem->Transcript(), bench.names.read_commands);
  }

  // "Записать" with the slider where a read or the tuner left it; then, with the slider moved
  // away, a read shows what the modem took.
  void Write_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("answer");  // fed to the parser first; empty for none
    QTest::addColumn<int>("slider");         // set first; 0 for none
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("read_back");
    QTest::addColumn<int>("read_back_slider");

    const QString level = kTransmitLevel.box;
    QTest::newRow("S91: untouched")
        << level << QByteArray() << 0 << QByteArray("ATS91=10") << "-10" << 13;
    QTest::newRow("S91: left end")
        << level << QByteArray() << 3 << QByteArray("ATS91=20") << "-20" << 3;
    // The answer has put the slider at its right end, 20, under the label -0. The write goes by
    // the slider and not by the label, so it sends 23 - 20 = 3, and the read back says -3.
    QTest::newRow("S91: after answer 000")
        << level << QByteArray("ATS91?000OK") << 0 << QByteArray("ATS91=3") << "-3" << 20;
    QTest::newRow("S91: after answer 025")
        << level << QByteArray("ATS91?025OK") << 0 << QByteArray("ATS91=20") << "-20" << 3;

    const QString tone = kToneDialing.box;
    QTest::newRow("S11: untouched")
        << tone << QByteArray() << 0 << QByteArray("ATS11=13") << "13" << 13;
    QTest::newRow("S11: after answer 095")
        << tone << QByteArray("ATS11?095OK") << 0 << QByteArray("ATS11=95") << "95" << 95;
    QTest::newRow("S11: after answer 150")
        << tone << QByteArray("ATS11?150OK") << 0 << QByteArray("ATS11=100") << "100" << 100;
    QTest::newRow("S11: after answer 002")
        << tone << QByteArray("ATS11?002OK") << 0 << QByteArray("ATS11=3") << "3" << 3;
    QTest::newRow("S11: set to 70")
        << tone << QByteArray() << 70 << QByteArray("ATS11=70") << "70" << 70;
  }
  void Write() {
    QFETCH(QString, group);
    QFETCH(QByteArray, answer);
    QFETCH(int, slider);
    QFETCH(QByteArray, command);
    QFETCH(QString, read_back);
    QFETCH(int, read_back_slider);

    Bench bench(group, QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    if (!answer.isEmpty()) bench.Feed(bench.names.kind, answer);
    // 0 can stand for "none" because both sliders begin at 3.
    if (slider != 0) bench.SliderControl()->SetValue(slider);
    const int before = bench.Slider();
    bench.Press(bench.names.write);
    // A write leaves no request pending, so the modem's answers to it do not set off the read's
    // parser.
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QCOMPARE(bench.Slider(), before);

    // Position and label are both reset, or the checks below could pass on leftovers: after the
    // fed answer 095 the slider stands at 95 and the label says 95, just what the read has to
    // show.
    bench.SliderControl()->SetValue(bench.names.away);
    bench.LabelControl()->clear();
    bench.Press(bench.names.read);
    QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), read_back, kTimeoutMs);
    QCOMPARE(bench.Slider(), read_back_slider);
    QCOMPARE(bench.modem->Transcript(), command + "\rat&w&w0&w1\r" + bench.names.read_commands);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "В строку": no separator, nothing sent.
  void Append_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("init");
    QTest::addColumn<int>("slider");  // 0: untouched
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");

    const QString level = kTransmitLevel.box;
    // The fragment has no AT in front and carries the register value, not the position: 13 becomes
    // S91=10.
    QTest::newRow("S91: after an init string") << level << "S7=60" << 13 << 1 << "S7=60S91=10";
    QTest::newRow("S91: into an empty box, right end") << level << "" << 20 << 1 << "S91=3";
    // A second press adds a second copy and does not replace the first; position 3 gives 23 - 3 =
    // 20 both times.
    QTest::newRow("S91: twice") << level << "S7=60" << 3 << 2 << "S7=60S91=20S91=20";

    const QString tone = kToneDialing.box;
    QTest::newRow("S11: after an init string") << tone << "S7=60" << 70 << 1 << "S7=60S11=70";
    QTest::newRow("S11: into an empty box, untouched") << tone << "" << 0 << 1 << "S11=13";
  }
  void Append() {
    QFETCH(QString, group);
    QFETCH(QString, init);
    QFETCH(int, slider);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench(group, QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    if (slider != 0) bench.SliderControl()->SetValue(slider);
    for (int i = 0; i < presses; ++i) bench.Press(bench.names.append);
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.modem->Transcript().isEmpty());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the moc output has to
// be included after it.
QTEST_MAIN(TestSliderRegisterGroup)
#include "test_slider_register_group.moc"
