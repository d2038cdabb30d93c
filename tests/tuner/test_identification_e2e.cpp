// ctest label: e2e
// Identification through the main window against the simulated modem on a pseudo-terminal: the
// real port, the real 50 ms pace, the store in a temporary hive.
#include <QTest>
#include <memory>

#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/main_window.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/session/command_session.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/registers/line_adaptation_group.h"

using test_support::Control;

namespace {

// The upper bound of a wait that ends as soon as its condition holds, so a passing case does not
// spend it. NoAnswer, which expects the wait to run out, passes a shorter one.
constexpr int kTimeoutMs = 10000;

// A store that names a modem on COM3, COM3 mapped to the simulator, the modem's instance key,
// and `extra_store` (more lines of the store's key).
QByteArray Hive(const QString& device, const QByteArray& extra_store = {}) {
  return test_support::ModemHive(device, extra_store);
}

// Reads the labels anew at each call, always in the order maker, series, firmware. The expected
// lists must keep that order, and a result saved earlier does not follow later changes of the
// form.
QStringList Labels(const tuner::MainWindow& form) {
  return {Control<QLabel>(&form, "Label15")->text(), Control<QLabel>(&form, "Label16")->text(),
          Control<QLabel>(&form, "Label17")->text()};
}

// What the labels show while the store names no firmware. KnownFirmware checks them before it
// identifies, so that the texts compared afterwards cannot have been there from the start.
const QStringList kFormLabels = {"стандартный модем", "стандартная, Conexant", "стандартная"};
const QString kMaker = QStringLiteral("производства компании Zentrik");

// One modem, one hive and one main window, with the boxes recorded.
struct Bench {
  // The members are built in the order of their declaration, whatever this list says: the hive
  // needs the simulator's device path, and the form needs the hive, from which it shows a stored
  // firmware at start. Moving a declaration breaks that chain. Destruction runs the other way, so
  // the form goes before the services and the store it uses.
  explicit Bench(const QStringList& modem_args, const QByteArray& extra_store = {})
      : modem(modem_args), hive(Hive(modem.DevicePath(), extra_store)) {
    form.BuildAllPages();  // as once the window is on screen
  }

  // Presses "Определить модель модема" on the information tab and waits for the parser.
  bool Identify(int timeout_ms = kTimeoutMs) {
    // True means only that no request is pending, which would also hold had the click started
    // none. The callers therefore go on to check the store, the labels or the transcript.
    form.show();
    Control<platform::ui::PageControl>(&form, "PageControl1")->setCurrentIndex(4);  // "Информация"
    QTest::mouseClick(Control<QToolButton>(&form, "SpeedButton6"), Qt::LeftButton);
    // The click returns after sending; the answer is parsed when the port reports it.
    return QTest::qWaitFor([&] { return form.Session().RequestKind() == tuner::request::kNone; },
                           timeout_ms);
  }

  test_support::ModemSim modem;
  test_support::TempHive hive;
  test_support::RecordingDesktop desktop;
  test_support::RecordingBoxes& boxes = desktop.boxes;
  std::unique_ptr<tuner::MainWindow> form_holder =
      std::make_unique<tuner::MainWindow>(desktop.Services());
  // Must stay below form_holder, which its initializer dereferences.
  tuner::MainWindow& form = *form_holder;
};

}  // namespace

// Each data row builds its own Bench, so no row sees the store, the transcript or the boxes of
// another.
class TestIdentificationE2e : public QObject {
  Q_OBJECT

 private slots:
  // `code` is both what the simulator is told to be and what the store must hold afterwards. The
  // label text is listed for each row because it does not follow from the code by one rule: 11ab
  // shows as 11a, 11b as 11, but 33a as 33a.
  void KnownFirmware_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("modem");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("slider");  // the line-adaptation slider stays usable

    const QString v1 = QStringLiteral("серия KTRV1");
    const QString v2 = QStringLiteral("серия KTRV2");
    const QString dashrel = QStringLiteral("серия Dashrel56@k Ext");
    const QString beta = QStringLiteral("русская версия beta ");
    QTest::newRow("11ab") << "11ab"
                          << "KTRV1" << v1 << beta + "11a" << true;
    QTest::newRow("12ab") << "12ab"
                          << "KTRV1" << v1 << beta + "12a" << true;
    QTest::newRow("13ab") << "13ab"
                          << "KTRV1" << v1 << beta + "13a" << true;
    QTest::newRow("ofr") << "ofr"
                         << "KTRV1" << v1 << "русская версия финальный релиз" << true;
    QTest::newRow("11b") << "11b"
                         << "KTRV1" << v1 << beta + "11" << true;
    // The one firmware here that is recognized but not supported: the store and the labels are
    // filled as for the others, yet a message appears and the groups go off. Its `slider` is still
    // true, as that column holds the slider's own state, not its group's.
    QTest::newRow("2200") << "2200"
                          << "KTRV1" << v1 << "базовая версия 2.200" << true;
    QTest::newRow("or1") << "or1"
                         << "KTRV2" << v2 << "первый официальный релиз" << true;
    // Together with the Dashrel rows at the end, this shows that the slider depends on the
    // firmware and not on the series: it is usable here and off for XE.beta35 and OR2. KTRV2 is
    // split the same way, with or1 on and the betas off.
    QTest::newRow("QE.beta35") << "QE.beta35"
                               << "Dashrel" << dashrel << "Qirel Edition.beta35" << true;
    // The letter shown after 28, 29 and 30 is the Cyrillic а; the codes keep the Latin a.
    QTest::newRow("28a") << "28a"
                         << "KTRV2" << v2 << beta + "28\u0430" << false;
    QTest::newRow("29a") << "29a"
                         << "KTRV2" << v2 << beta + "29\u0430" << false;
    QTest::newRow("30a") << "30a"
                         << "KTRV2" << v2 << beta + "30\u0430" << false;
    QTest::newRow("31") << "31"
                        << "KTRV2" << v2 << beta + "31" << false;
    QTest::newRow("32") << "32"
                        << "KTRV2" << v2 << beta + "32" << false;
    QTest::newRow("33a") << "33a"
                         << "KTRV2" << v2 << beta + "33a" << false;
    QTest::newRow("XE.beta35") << "XE.beta35"
                               << "Dashrel" << dashrel << "Xandor Edition. Beta 35" << false;
    QTest::newRow("OR2") << "OR2"
                         << "Dashrel" << dashrel << "второй официальный релиз" << false;
  }
  void KnownFirmware() {
    QFETCH(QString, code);
    QFETCH(QString, modem);
    QFETCH(QString, series);
    QFETCH(QString, firmware);
    QFETCH(bool, slider);

    Bench bench({QStringLiteral("--firmware"), code});
    QVERIFY2(bench.modem.Started(), bench.modem.ErrorOutput().constData());
    tuner::MainWindow& form = bench.form;
    QCOMPARE(Labels(form), kFormLabels);
    // No firmware known yet.
    QVERIFY(!Control<tuner::BusySignalGroup>(&form, "GroupBox1")->isEnabled());

    QVERIFY(bench.Identify());
    QCOMPARE(tuner::ReadSetting(tuner::kModem), modem);
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), code);
    QCOMPARE(Labels(form), QStringList({kMaker, series, firmware}));
    // The parser has to consume the whole answer, since text left here would stand before the
    // answer to the next request.
    QVERIFY(form.Session().Buffer().isEmpty());
    // Echo is switched on before the query, and each command goes out exactly once, ended by a
    // carriage return.
    QCOMPARE(bench.modem.Transcript(), QByteArray("ATE1\rATI3\r"));
    QCOMPARE(bench.boxes.Errors(), QStringList());

    // Only 2200 takes the other branch: one message that is not an error, and the four widgets
    // below disabled.
    const bool supported = code != QLatin1String("2200");
    QCOMPARE(bench.boxes.Messages(),
             supported ? QStringList() : QStringList{tuner::kUnsupportedFirmwareMessage});
    QCOMPARE(Control<tuner::BusySignalGroup>(&form, "GroupBox1")->isEnabled(), supported);
    QCOMPARE(Control<QWidget>(&form, "TabSheet2")->isEnabled(), supported);
    QCOMPARE(Control<tuner::LineAdaptationGroup>(&form, "LMDGroupBox2")->isEnabled(), supported);
    QCOMPARE(Control<tuner::SpeedGroup>(&form, "GroupBox4")->isEnabled(), supported);
    // isEnabledTo() leaves out the state of the group itself. For 2200 the group is disabled, so
    // isEnabled() would give false although the slider's own state is still true.
    QCOMPARE(Control<platform::ui::Slider>(&form, "RxSlider2")
                 ->isEnabledTo(Control<tuner::LineAdaptationGroup>(&form, "LMDGroupBox2")),
             slider);
  }

  // Answers the table does not know: the firmware stored before is forgotten and its groups go
  // off at once, while the labels keep what they show until the next start.
  void UnknownAnswer_data() {
    // The last two answers are near misses: one lacks a blank before the hyphens, the other
    // differs in case. Both must be refused, so the match may not become tolerant of blanks or
    // case.
    QTest::addColumn<QString>("answer");
    QTest::newRow("another modem") << "Something else";
    QTest::newRow("no blank before the hyphens") << "ACF3 pilot ver. 31--V90_P21_FSH";
    QTest::newRow("lower case") << "acf3 pilot ver. 28a--v90_p21_fsh";
  }
  void UnknownAnswer() {
    QFETCH(QString, answer);
    // The store starts with a known firmware, so there is something to forget: without it the
    // empty settings and disabled groups checked below would prove nothing.
    Bench bench({QStringLiteral("--ati3"), answer}, "\"modem\"=\"KTRV2\"\n\"version\"=\"33a\"\n");
    QVERIFY2(bench.modem.Started(), bench.modem.ErrorOutput().constData());
    tuner::MainWindow& form = bench.form;
    const QStringList shown = {kMaker, "серия KTRV2", "русская версия beta 33a"};
    QCOMPARE(Labels(form), shown);
    QVERIFY(Control<tuner::BusySignalGroup>(&form, "GroupBox1")->isEnabled());

    QVERIFY(bench.Identify());
    QVERIFY(tuner::ReadSetting(tuner::kModem).isEmpty());
    QVERIFY(tuner::ReadSetting(tuner::kVersion).isEmpty());
    // An empty setting could also be a value that is present but blank. The raw hive text shows
    // that the version entry is gone altogether.
    QVERIFY(!bench.hive.Read().contains("\"version\""));
    QCOMPARE(Labels(form), shown);
    for (QWidget* w : QList<QWidget*>{Control<tuner::BusySignalGroup>(&form, "GroupBox1"),
                                      Control<tuner::OptionRegistersGroup>(&form, "GroupBox3"),
                                      Control<QWidget>(&form, "TabSheet2"),
                                      Control<tuner::LineAdaptationGroup>(&form, "LMDGroupBox2")})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // Unlike after firmware 2200, this group stays on, and no message appears.
    QVERIFY(Control<tuner::SpeedGroup>(&form, "GroupBox4")->isEnabled());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // The second run starts from the firmware that the first one stored, not from an empty store,
  // and has to arrive at the same settings and labels.
  void IdentifyingTwiceGivesTheSame() {
    Bench bench({QStringLiteral("--firmware"), QStringLiteral("or1")});
    QVERIFY2(bench.modem.Started(), bench.modem.ErrorOutput().constData());
    QVERIFY(bench.Identify());
    const QStringList first = Labels(bench.form);
    QVERIFY(bench.Identify());
    QCOMPARE(tuner::ReadSetting(tuner::kModem), QStringLiteral("KTRV2"));
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("or1"));
    QCOMPARE(Labels(bench.form), first);
    QCOMPARE(Control<QLabel>(&bench.form, "Label5")->text(), QStringLiteral("S17"));
    // The transcript covers both runs: the second sends the echo command again and does not rely
    // on the first having set it.
    QCOMPARE(bench.modem.Transcript(), QByteArray("ATE1\rATI3\rATE1\rATI3\r"));
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // A modem that says nothing leaves the request pending and changes nothing.
  void NoAnswer() {
    Bench bench({QStringLiteral("--no-answer")}, "\"modem\"=\"KTRV1\"\n\"version\"=\"11b\"\n");
    QVERIFY2(bench.modem.Started(), bench.modem.ErrorOutput().constData());
    // The timeout is the expected result here, so the full 2000 ms pass each time.
    QVERIFY(!bench.Identify(2000));
    // Shows that the click did start a request, so the wait ran out for want of an answer.
    QCOMPARE(bench.form.Session().RequestKind(), tuner::request::kIdentification);
    // Silence is not an unknown answer: the stored firmware is forgotten only when an answer
    // arrives that the table does not know.
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("11b"));
    QVERIFY(Control<tuner::BusySignalGroup>(&bench.form, "GroupBox1")->isEnabled());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

QTEST_MAIN(TestIdentificationE2e)
#include "test_identification_e2e.moc"
