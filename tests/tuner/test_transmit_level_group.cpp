// The transmit level group on the main window: S91 shown as a level from -20 to -3. Its parser fed
// through the session, the slider's own moves, and read, write and append end to end against the
// simulated modem on a pseudo-terminal at the real pace.
#include <QTest>
#include <memory>
#include <optional>

#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/support/user_input.h"
#include "tests/tuner/main_window_bench.h"
#include "tuner/app/main_window.h"
#include "tuner/core/command_session.h"
#include "tuner/registers/transmit_level_group.h"

using test_support::Control;

namespace {

// Upper bound for the polling waits on the simulated modem; a wait ends as soon as its condition
// holds, so only a failing case takes the full ten seconds.
constexpr int kTimeoutMs = 10000;
// A read also asks for S10, so its answer reaches the parser ahead of the one for S91 and must be
// skipped. The transcript is compared whole, which makes the order and any extra command matter.
const QByteArray kReadCommands = "ATE1\rATS10?\rATS91?\r";

// The main window with the boxes recorded, and the simulated modem when the case needs one.
struct Bench : test_support::MainWindowBench {
  using MainWindowBench::MainWindowBench;

  tuner::TransmitLevelGroup& Group() {
    return *Control<tuner::TransmitLevelGroup>(form.get(), "LMDGroupBox1");
  }
  // Positions run from 3 to 20 and the register is 23 minus the position: 13 stands for S91=10,
  // shown as -10.
  int Slider() { return Control<platform::ui::Slider>(&Group(), "RxSlider1")->value(); }
  QString Label() { return Control<QLabel>(&Group(), "RxLabel1")->text(); }
};

}  // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. Parse feeds bytes
// straight to the session, while Move, Read, Write and Append click the group's buttons with the
// simulated modem running. A Bench is built per row, so slider, label, session and transcript
// start fresh, with the slider at 13 and the label empty.
class TestTransmitLevelGroup : public QObject {
  Q_OBJECT

 private slots:
  // `label` empty: the read has not completed, slider and label keep their state.
  void Parse_data() {
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");

    const tuner::request::Kind kind = tuner::request::kTransmitLevel;
    QTest::newRow("10 characters wait") << kind << QByteArray("ATS91?010O") << 13 << ""
                                        << "";
    // Six characters of echo, three digits and OK make 11. The slider already stands at 13, so the
    // label is what proves that the answer was taken.
    QTest::newRow("11 characters run it") << kind << QByteArray("ATS91?010OK") << 13 << "-10"
                                          << "";
    // Long enough to be parsed, but without "ATS91?" the request stays pending and no error is
    // shown.
    QTest::newRow("11 characters without the echo wait")
        << kind << QByteArray("OKATS10?014") << 13 << ""
        << "";
    QTest::newRow("answer 010") << kind << QByteArray("ATE1OKATS10?014OKATS91?010OK") << 13 << "-10"
                                << "";
    QTest::newRow("answer 003, right end")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?003OK") << 20 << "-3"
        << "";
    QTest::newRow("answer 020, left end")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?020OK") << 3 << "-20"
        << "";
    // The label repeats the register as answered, while the slider stops at its end: 23 - 0 = 23
    // becomes 20, yet the label reads -0.
    QTest::newRow("answer 000 beyond the right end")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?000OK") << 20 << "-0"
        << "";
    // 23 - 25 = -2 is held at 3, and the label still reads -25.
    QTest::newRow("answer 025 beyond the left end")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?025OK") << 3 << "-25"
        << "";
    // With two answers in the buffer the earlier one wins: 23 - 7 = 16, not the 13 that the later
    // 010 would give.
    QTest::newRow("first echo counts")
        << kind << QByteArray("OKATS91?007OKATS91?010OK") << 16 << "-7"
        << "";
    // The three characters after the echo are taken as the number, so ERROR is reported as 'ERR'.
    QTest::newRow("ERROR") << kind << QByteArray("ATE1OKATS10?014OKATS91?ERROR") << 13 << ""
                           << "'ERR' is not a valid integer value";
    // A part of the answer would read as another number ("01" of "010"), and nothing would run
    // the parser again for this request: the conversion error names what arrived.
    QTest::newRow("answer cut after two digits")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?01") << 13 << ""
        << "'01' is not a valid integer value";
    QTest::newRow("echo without digits")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?") << 13 << ""
        << "'' is not a valid integer value";
    // An ordinary integer conversion would accept -01 as -1 and give the label a second minus; the
    // parser has to insist on digits.
    QTest::newRow("a sign is no register value")
        << kind << QByteArray("ATE1OKATS10?014OKATS91?-01OK") << 13 << ""
        << "'-01' is not a valid integer value";
    QTest::newRow("no request pending")
        << tuner::request::kNone << QByteArray("ATE1OKATS10?014OKATS91?003OK") << 13 << ""
        << "";
  }
  void Parse() {
    QFETCH(tuner::request::Kind, kind);
    QFETCH(QByteArray, buffer);
    QFETCH(int, slider);
    QFETCH(QString, label);
    QFETCH(QString, error);

    // Built without modem arguments: the buffer comes from Feed alone, so no waiting is needed
    // before the checks.
    Bench bench;
    bench.Feed(kind, buffer);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    QCOMPARE(bench.boxes.Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    // A completed read ends the request; anything else leaves buffer and kind for later.
    const bool done = !label.isEmpty();
    // A failed conversion counts as not done: the error box appears, but the request and the bytes
    // stay in the session.
    QCOMPARE(bench.Session().RequestKind(), done ? tuner::request::kNone : kind);
    QCOMPARE(bench.Session().Buffer(), done ? QByteArray() : buffer);
  }

  // The user's moves: the label follows each one, so it shows what "Записать" sends. A value the
  // tuner sets shows nothing until the user moves.
  void Move_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::newRow("one step right") << 13 << "Right" << 14 << "-9";
    QTest::newRow("one step left") << 13 << "Left" << 12 << "-11";
    QTest::newRow("to the left end") << 4 << "Left" << 3 << "-20";
    // The slider cannot go beyond 20, so nothing changes and the label stays empty. The write
    // still sends the position, as S91=3.
    QTest::newRow("against the right end") << 20 << "Right" << 20 << "";
    QTest::newRow("wheel up") << 13 << "wheel up" << 14 << "-9";
    QTest::newRow("wheel down") << 13 << "wheel down" << 12 << "-11";
  }
  void Move() {
    QFETCH(int, start);
    QFETCH(QString, move);
    QFETCH(int, slider);
    QFETCH(QString, label);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    auto* rx_slider = Control<platform::ui::Slider>(&bench.Group(), "RxSlider1");
    rx_slider->SetValue(start);
    // Setting the value from code must leave the label empty; otherwise the label check after the
    // move could pass on text the move did not produce.
    QVERIFY(bench.Label().isEmpty());
    test_support::MoveSlider(rx_slider, move);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    // What the label shows is what goes out.
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton13"));
    // The bytes reach the modem some time after the click, hence the wait. For position 14 the
    // register is 23 - 14 = 9, matching the label -9.
    QTRY_COMPARE_WITH_TIMEOUT(bench.modem->Transcript(),
                              "ATS91=" + QByteArray::number(23 - slider) + "\rat&w&w0&w1\r",
                              kTimeoutMs);
  }

  // "Считать" against the modem.
  void Read_data() {
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");
    QTest::newRow("default S91=10") << QStringList() << "-10"
                                    << "";
    // The parser finds the answer by its echo, so this row depends on the ATE1 that opens the read
    // to turn echo back on.
    QTest::newRow("echo off before the read") << QStringList{"--echo-off"} << "-10"
                                              << "";
    QTest::newRow("ERROR for S91") << QStringList{"--error-register", "S91"} << ""
                                   << "'ERR' is not a valid integer value";
    QTest::newRow("S91 answer cut after two digits")
        << QStringList{"--answer-register", "S91=01"} << ""
        << "'01' is not a valid integer value";
  }
  void Read() {
    QFETCH(QStringList, modem_args);
    QFETCH(QString, label);
    QFETCH(QString, error);

    Bench bench(modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    // Position 5 differs from the 13 that a good answer gives and that a new window starts with,
    // so an unchanged slider can't pass for a completed read.
    Control<platform::ui::Slider>(&bench.Group(), "RxSlider1")->SetValue(5);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton12"));
    if (error.isEmpty()) {
      QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), label, kTimeoutMs);
      QCOMPARE(bench.Slider(), 13);
      QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
      QVERIFY(bench.boxes.boxes.isEmpty());
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(!bench.boxes.Errors().isEmpty(), kTimeoutMs);
      // The number of boxes is left open here, but each must carry the same text.
      for (const QString& shown : bench.boxes.Errors()) QCOMPARE(shown, error);
      QCOMPARE(bench.Slider(), 5);
      QVERIFY(bench.Label().isEmpty());
      QCOMPARE(bench.Session().RequestKind(), tuner::request::kTransmitLevel);
    }
    // No wait is needed: both branches end on something from the answer to the last command, so
    // the modem has already received all three.
    QCOMPARE(bench.modem->Transcript(), kReadCommands);
  }

  // "Записать" with the slider where a read or the tuner left it, then a read shows what the
  // modem took.
  void Write_data() {
    QTest::addColumn<QByteArray>("answer");  // fed to the parser first; empty for none
    // Zero can mean "none" because the slider's lowest position is 3.
    QTest::addColumn<int>("slider");         // set first; 0 for none
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("read_back");
    QTest::newRow("untouched") << QByteArray() << 0 << QByteArray("ATS91=10") << "-10";
    QTest::newRow("left end") << QByteArray() << 3 << QByteArray("ATS91=20") << "-20";
    // The write follows the slider, not the label: 000 leaves the slider at 20 and the label at
    // -0, so S91=3 goes out and reads back as -3.
    QTest::newRow("after answer 000")
        << QByteArray("ATS91?000OK") << 0 << QByteArray("ATS91=3") << "-3";
    QTest::newRow("after answer 025")
        << QByteArray("ATS91?025OK") << 0 << QByteArray("ATS91=20") << "-20";
  }
  void Write() {
    QFETCH(QByteArray, answer);
    QFETCH(int, slider);
    QFETCH(QByteArray, command);
    QFETCH(QString, read_back);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    if (!answer.isEmpty()) bench.Feed(tuner::request::kTransmitLevel, answer);
    if (slider != 0) Control<platform::ui::Slider>(&bench.Group(), "RxSlider1")->SetValue(slider);
    const int before = bench.Slider();
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton13"));
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    // Writing must not move the slider.
    QCOMPARE(bench.Slider(), before);

    // Feed may have left text in the label; clearing it ties the wait below to the new read.
    Control<QLabel>(&bench.Group(), "RxLabel1")->clear();
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton12"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), read_back, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), command + "\rat&w&w0&w1\r" + kReadCommands);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "В строку": no separator, nothing sent.
  void Append_data() {
    QTest::addColumn<QString>("init");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    QTest::newRow("after an init string") << "S7=60" << 13 << 1 << "S7=60S91=10";
    QTest::newRow("into an empty box, right end") << "" << 20 << 1 << "S91=3";
    // A second press adds the command again instead of replacing the first: position 3 gives
    // S91=20 twice.
    QTest::newRow("twice") << "S7=60" << 3 << 2 << "S7=60S91=20S91=20";
  }
  void Append() {
    QFETCH(QString, init);
    QFETCH(int, slider);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    // Set in all rows, even to the starting 13, since the appended text is built from the
    // position: 20 gives S91=3.
    Control<platform::ui::Slider>(&bench.Group(), "RxSlider1")->SetValue(slider);
    for (int i = 0; i < presses; ++i)
      bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton14"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.modem->Transcript().isEmpty());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

// Supplies main with the application object the widgets need. The moc include below has to stay,
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTransmitLevelGroup)
#include "test_transmit_level_group.moc"
