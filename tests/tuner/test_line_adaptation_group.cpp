// ctest label: e2e
// The line-adaptation group on the main window: the S215 halves as plain functions, the read's
// parser fed through the session, the append, and read and write end to end against the
// simulated modem on a pseudo-terminal at the real pace.
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/tuner/main_window_bench.h"
#include "tuner/app/main_window.h"
#include "tuner/core/groups/line_adaptation_rules.h"
#include "tuner/core/session/command_session.h"
#include "tuner/registers/line_adaptation_group.h"

using test_support::Control;

namespace {

using Positions = QList<int>;  // {RxSlider2, RxSlider3}

constexpr int kTimeoutMs = 10000;
const QByteArray kReadCommands = "ATE1\rATS10?\rATS215?\r";
const Positions kPreset = {2, 3};  // what the sliders show before a case, S215=50

// The main window with the boxes recorded, and the simulated modem when the case needs one.
// The firmware 33a has the group but gates the aggressiveness slider off.
struct Bench : test_support::MainWindowBench {
  explicit Bench(std::optional<QStringList> modem_args = std::nullopt)
      : MainWindowBench(std::move(modem_args), "33a") {}

  tuner::LineAdaptationGroup& Group() {
    return *Control<tuner::LineAdaptationGroup>(form.get(), "LMDGroupBox2");
  }
  Positions Sliders() {
    return {Control<platform::ui::Slider>(&Group(), "RxSlider2")->value(),
            Control<platform::ui::Slider>(&Group(), "RxSlider3")->value()};
  }
  void Set(const Positions& positions) {
    Control<platform::ui::Slider>(&Group(), "RxSlider2")->SetValue(positions[0]);
    Control<platform::ui::Slider>(&Group(), "RxSlider3")->SetValue(positions[1]);
  }
};

// The value that stored profile `profile` of the simulator's file gives `reg` ("S215").
QString StoredValue(const QByteArray& profiles, int profile, const QByteArray& reg) {
  const QByteArray header = "[profile" + QByteArray::number(profile) + "]";
  bool inside = false;
  for (const QByteArray& line : profiles.split('\n')) {
    if (line.startsWith('[')) inside = line.trimmed() == header;
    if (inside && line.startsWith(reg + '=')) return QString::fromLatin1(line.mid(reg.size() + 1));
  }
  return {};
}

}  // namespace

class TestLineAdaptationGroup : public QObject {
  Q_OBJECT

 private slots:
  // The register's halves before the sliders clamp them, and the value two positions give.
  void Halves_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<Positions>("positions");
    QTest::newRow("0") << 0 << Positions{0, 0};
    QTest::newRow("both marks at 0") << 85 << Positions{5, 5};
    QTest::newRow("115") << 115 << Positions{3, 7};
    QTest::newRow("both at -4") << 17 << Positions{1, 1};
    QTest::newRow("both at 4") << 153 << Positions{9, 9};
    QTest::newRow("aggressiveness at 4 alone") << 25 << Positions{9, 1};
    QTest::newRow("noise detector at 4 alone") << 145 << Positions{1, 9};
    QTest::newRow("255") << 255 << Positions{15, 15};
    QTest::newRow("above a register's range") << 999 << Positions{7, 62};
  }
  void Halves() {
    QFETCH(int, value);
    QFETCH(Positions, positions);
    const tuner::LineAdaptationPositions halves = tuner::S215ToPositions(value);
    QCOMPARE((Positions{halves.aggressiveness, halves.noise_detector}), positions);
    if (positions[0] >= 1 && positions[0] <= 9 && positions[1] >= 1 && positions[1] <= 9)
      QCOMPARE(tuner::S215FromPositions(positions[0], positions[1]), value);
  }

  void NegativeValueIsRefused() {
    QVERIFY_THROWS_EXCEPTION(platform::Error, tuner::S215ToPositions(-12));
  }

  // The read's parser as the dispatcher runs it on a transmit-empty event, then "В строку" with
  // what the sliders show. `sliders` empty: they keep the preset and the request stays pending.
  void Parse_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<Positions>("sliders");
    QTest::addColumn<QString>("error");

    const QByteArray head = "ATE1OKATS10?014OKATS215?";
    QTest::newRow("085: both marks at 0") << 12 << head + "085OK" << Positions{5, 5} << QString();
    QTest::newRow("115") << 12 << head + "115OK" << Positions{3, 7} << QString();
    QTest::newRow("000: both at the low end")
        << 12 << head + "000OK" << Positions{1, 1} << QString();
    QTest::newRow("255: both at the high end")
        << 12 << head + "255OK" << Positions{9, 9} << QString();
    QTest::newRow("10 characters wait")
        << 12 << QByteArray("ATS215?085") << Positions() << QString();
    QTest::newRow("11 characters run it")
        << 12 << QByteArray("ATS215?085O") << Positions{5, 5} << QString();
    QTest::newRow("11 characters without the echo")
        << 12 << QByteArray("OKATS10?014") << Positions() << QString();
    // After the echo the answer is three digits or the conversion error naming what arrived:
    // nothing would run the parser again for this request, and "08" of "085" would read as 8.
    QTest::newRow("answer cut after two digits")
        << 12 << head + "08" << Positions() << "'08' is not a valid integer value";
    QTest::newRow("echo without its answer")
        << 12 << head << Positions() << "'' is not a valid integer value";
    QTest::newRow("a sign is no register value")
        << 12 << head + "+85OK" << Positions() << "'+85' is not a valid integer value";
    QTest::newRow("ERROR") << 12 << head + "ERROR" << Positions()
                           << "'ERR' is not a valid integer value";
    QTest::newRow("another kind pending") << 11 << head + "085OK" << Positions() << QString();
  }
  void Parse() {
    QFETCH(int, kind);
    const auto pending = static_cast<tuner::request::Kind>(kind);
    QFETCH(QByteArray, buffer);
    QFETCH(Positions, sliders);
    QFETCH(QString, error);

    Bench bench;
    bench.Set(kPreset);
    bench.Feed(pending, buffer);

    const bool read = !sliders.isEmpty();
    const Positions shown = read ? sliders : kPreset;
    QCOMPARE(bench.Sliders(), shown);
    bench.CheckParsed(read, pending, buffer, error);

    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton17"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(),
             "S215=" + QString::number(shown[0] + 16 * shown[1]));
  }

  // "В строку": no separator, the gated-off slider counts, nothing is sent or pending.
  void Append_data() {
    QTest::addColumn<QString>("init");
    QTest::addColumn<Positions>("sliders");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    QTest::newRow("as created") << "" << Positions() << 1 << "S215=17";
    QTest::newRow("after an init string") << "S7=60" << Positions{9, 1} << 1 << "S7=60S215=25";
    QTest::newRow("twice") << "" << Positions{1, 9} << 2 << "S215=145S215=145";
  }
  void Append() {
    QFETCH(QString, init);
    QFETCH(Positions, sliders);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench;
    QVERIFY(bench.Group().isEnabled());
    QVERIFY(!Control<platform::ui::Slider>(&bench.Group(), "RxSlider2")->isEnabled());
    if (!sliders.isEmpty()) bench.Set(sliders);
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    for (int i = 0; i < presses; ++i)
      bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton17"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // "Считать" against the modem; `sliders` empty: they keep the preset.
  void Read_data() {
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<Positions>("sliders");
    QTest::addColumn<QString>("error");
    QTest::newRow("the modem's 085") << QStringList() << Positions{5, 5} << QString();
    QTest::newRow("firmware without S215")
        << QStringList{"--lacks", "S215"} << Positions() << "'ERR' is not a valid integer value";
    QTest::newRow("S215 answer cut after two digits")
        << QStringList{"--answer-register", "S215=08"} << Positions()
        << "'08' is not a valid integer value";
  }
  void Read() {
    QFETCH(QStringList, modem_args);
    QFETCH(Positions, sliders);
    QFETCH(QString, error);

    Bench bench(modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    bench.Set(kPreset);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton15"));
    if (error.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(bench.Sliders(), sliders, kTimeoutMs);
    bench.CheckRead(tuner::request::kLineAdaptation, error, kTimeoutMs);
    if (!error.isEmpty()) QCOMPARE(bench.Sliders(), kPreset);
    QCOMPARE(bench.modem->Transcript(), kReadCommands);
  }

  // "Записать", then a read: the transcript shows what was sent, the profiles what the modem
  // stored, and the read brings the same positions back.
  void Write_data() {
    QTest::addColumn<Positions>("sliders");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("as created") << Positions() << QByteArray("17");
    QTest::newRow("gated-off aggressiveness counts") << Positions{3, 7} << QByteArray("115");
  }
  void Write() {
    QFETCH(Positions, sliders);
    QFETCH(QByteArray, value);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    if (!sliders.isEmpty()) bench.Set(sliders);
    const Positions before = bench.Sliders();
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton16"));
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);

    bench.Set({5, 5});
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton15"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Sliders(), before, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), "ATS215=" + value + "\rat&w&w0&w1\r" + kReadCommands);
    QVERIFY(bench.boxes.boxes.isEmpty());

    QFile file(bench.modem->ProfilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray profiles = file.readAll();
    for (int profile : {0, 1}) QCOMPARE(StoredValue(profiles, profile, "S215"), value);
  }
};

QTEST_MAIN(TestLineAdaptationGroup)
#include "test_line_adaptation_group.moc"
