// The tone dialing speed group on the main window: S11 on a slider, unscaled. Its parser fed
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
#include "tuner/registers/tone_dialing_group.h"

using test_support::Control;

namespace {

constexpr int kTimeoutMs = 10000;
const QByteArray kReadCommands = "ATE1\rATS11?\rATS91?\r";

// The main window with the boxes recorded, and the simulated modem when the case needs one.
struct Bench : test_support::MainWindowBench {
  using MainWindowBench::MainWindowBench;

  tuner::ToneDialingGroup& Group() {
    return *Control<tuner::ToneDialingGroup>(form.get(), "GroupBox5");
  }
  int Slider() { return Control<platform::ui::Slider>(&Group(), "RxSlider4")->value(); }
  QString Label() { return Control<QLabel>(&Group(), "RxLabel12")->text(); }
};

}  // namespace

class TestToneDialingGroup : public QObject {
  Q_OBJECT

 private slots:
  // `label` empty: the read has not completed, slider and label keep their state.
  void Parse_data() {
    QTest::addColumn<tuner::request::Kind>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");

    const tuner::request::Kind kind = tuner::request::kToneDialing;
    QTest::newRow("10 characters wait") << kind << QByteArray("ATS11?095O") << 13 << ""
                                        << "";
    QTest::newRow("11 characters run it") << kind << QByteArray("ATS11?095OK") << 95 << "95"
                                          << "";
    QTest::newRow("11 characters with another echo wait")
        << kind << QByteArray("OKATS91?010") << 13 << ""
        << "";
    QTest::newRow("answer 095") << kind << QByteArray("ATE1OKATS11?095OKATS91?010OK") << 95 << "95"
                                << "";
    QTest::newRow("answer 150 beyond the right end")
        << kind << QByteArray("ATE1OKATS11?150OKATS91?010OK") << 100 << "150"
        << "";
    QTest::newRow("answer 002 beyond the left end")
        << kind << QByteArray("ATE1OKATS11?002OKATS91?010OK") << 3 << "2"
        << "";
    QTest::newRow("answer of S91 first")
        << kind << QByteArray("ATE1OKATS91?010OKATS11?070OK") << 70 << "70"
        << "";
    QTest::newRow("ERROR") << kind << QByteArray("ATE1OKATS11?ERRORATS91?010OK") << 13 << ""
                           << "'ERR' is not a valid integer value";
    // A part of the answer would read as another number ("09" of "095"), and nothing would run
    // the parser again for this request: the conversion error names what arrived.
    QTest::newRow("answer cut after two digits") << kind << QByteArray("ATE1OKATS11?09") << 13 << ""
                                                 << "'09' is not a valid integer value";
    QTest::newRow("echo without digits") << kind << QByteArray("ATE1OKATS11?") << 13 << ""
                                         << "'' is not a valid integer value";
    QTest::newRow("no request pending")
        << tuner::request::kNone << QByteArray("ATE1OKATS11?095OK") << 13 << ""
        << "";
  }
  void Parse() {
    QFETCH(tuner::request::Kind, kind);
    QFETCH(QByteArray, buffer);
    QFETCH(int, slider);
    QFETCH(QString, label);
    QFETCH(QString, error);

    Bench bench;
    bench.Feed(kind, buffer);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    QCOMPARE(bench.boxes.Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    // A completed read ends the request; anything else leaves buffer and kind for later.
    const bool done = !label.isEmpty();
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
    QTest::newRow("one step right") << 13 << "Right" << 14 << "14";
    QTest::newRow("to the left end") << 4 << "Left" << 3 << "3";
    QTest::newRow("against the left end") << 3 << "Left" << 3 << "";
    QTest::newRow("wheel up") << 13 << "wheel up" << 14 << "14";
    QTest::newRow("wheel down to the left end") << 4 << "wheel down" << 3 << "3";
  }
  void Move() {
    QFETCH(int, start);
    QFETCH(QString, move);
    QFETCH(int, slider);
    QFETCH(QString, label);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    auto* rx_slider = Control<platform::ui::Slider>(&bench.Group(), "RxSlider4");
    rx_slider->SetValue(start);
    QVERIFY(bench.Label().isEmpty());
    test_support::MoveSlider(rx_slider, move);
    QCOMPARE(bench.Slider(), slider);
    QCOMPARE(bench.Label(), label);
    // What the label shows is what goes out.
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton23"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.modem->Transcript(),
                              "ATS11=" + QByteArray::number(slider) + "\rat&w&w0&w1\r", kTimeoutMs);
  }

  // "Считать" against the modem.
  void Read_data() {
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");
    QTest::newRow("default S11=95") << QStringList() << "95"
                                    << "";
    QTest::newRow("ERROR for S11") << QStringList{"--error-register", "S11"} << ""
                                   << "'ERR' is not a valid integer value";
    QTest::newRow("S11 answer cut after two digits")
        << QStringList{"--answer-register", "S11=09"} << ""
        << "'09' is not a valid integer value";
  }
  void Read() {
    QFETCH(QStringList, modem_args);
    QFETCH(QString, label);
    QFETCH(QString, error);

    Bench bench(modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<platform::ui::Slider>(&bench.Group(), "RxSlider4")->SetValue(40);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton22"));
    if (error.isEmpty()) {
      QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), label, kTimeoutMs);
      QCOMPARE(bench.Slider(), label.toInt());
      QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
      QVERIFY(bench.boxes.boxes.isEmpty());
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(!bench.boxes.Errors().isEmpty(), kTimeoutMs);
      for (const QString& shown : bench.boxes.Errors()) QCOMPARE(shown, error);
      QCOMPARE(bench.Slider(), 40);
      QVERIFY(bench.Label().isEmpty());
      QCOMPARE(bench.Session().RequestKind(), tuner::request::kToneDialing);
    }
    QCOMPARE(bench.modem->Transcript(), kReadCommands);
  }

  // "Записать" with the slider where a read or the tuner left it, then a read shows what the
  // modem took.
  void Write_data() {
    QTest::addColumn<QByteArray>("answer");  // fed to the parser first; empty for none
    QTest::addColumn<int>("slider");         // set first; 0 for none
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("untouched") << QByteArray() << 0 << QByteArray("ATS11=13");
    QTest::newRow("after answer 095") << QByteArray("ATS11?095OK") << 0 << QByteArray("ATS11=95");
    QTest::newRow("after answer 150") << QByteArray("ATS11?150OK") << 0 << QByteArray("ATS11=100");
    QTest::newRow("after answer 002") << QByteArray("ATS11?002OK") << 0 << QByteArray("ATS11=3");
    QTest::newRow("set to 70") << QByteArray() << 70 << QByteArray("ATS11=70");
  }
  void Write() {
    QFETCH(QByteArray, answer);
    QFETCH(int, slider);
    QFETCH(QByteArray, command);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    if (!answer.isEmpty()) bench.Feed(tuner::request::kToneDialing, answer);
    if (slider != 0) Control<platform::ui::Slider>(&bench.Group(), "RxSlider4")->SetValue(slider);
    const int written = bench.Slider();
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton23"));
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);

    Control<platform::ui::Slider>(&bench.Group(), "RxSlider4")->SetValue(50);
    Control<QLabel>(&bench.Group(), "RxLabel12")->clear();
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton22"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Label(), QString::number(written), kTimeoutMs);
    QCOMPARE(bench.Slider(), written);
    QCOMPARE(bench.modem->Transcript(), command + "\rat&w&w0&w1\r" + kReadCommands);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "В строку": no separator, nothing sent.
  void Append_data() {
    QTest::addColumn<QString>("init");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("result");
    QTest::newRow("after an init string") << "S7=60" << 70 << "S7=60S11=70";
    QTest::newRow("into an empty box, untouched") << "" << 0 << "S11=13";
  }
  void Append() {
    QFETCH(QString, init);
    QFETCH(int, slider);
    QFETCH(QString, result);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    if (slider != 0) Control<platform::ui::Slider>(&bench.Group(), "RxSlider4")->SetValue(slider);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton24"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.modem->Transcript().isEmpty());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

QTEST_MAIN(TestToneDialingGroup)
#include "test_tone_dialing_group.moc"
