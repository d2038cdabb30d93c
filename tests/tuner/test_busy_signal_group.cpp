// ctest label: e2e
// The busy-signal group on the main window: its parser fed through the session, and read, write
// and append end to end against the simulated modem on a pseudo-terminal at the real pace.
#include <QFile>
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
#include "tuner/registers/busy_signal_group.h"

using test_support::Control;

namespace {

constexpr int kTimeoutMs = 10000;
const QByteArray kReadCommands = "ATE1\rATS203?\rATS204?\rATS205?\rATS206?\rATS207?\r";
const QStringList kDefaults = {"040", "070", "030", "045", "004"};  // the simulator's own
const QStringList kTyped = {"1", "2", "3", "4", "5"};

// The main window with the boxes recorded, and the simulated modem when the case needs one.
struct Bench : test_support::MainWindowBench {
  explicit Bench(std::optional<QStringList> modem_args = std::nullopt)
      : MainWindowBench(std::move(modem_args), "33a") {}

  tuner::BusySignalGroup& Group() {
    return *Control<tuner::BusySignalGroup>(form.get(), "GroupBox1");
  }
  QList<QLineEdit*> Edits() {
    return {Control<QLineEdit>(&Group(), "Edit2"), Control<QLineEdit>(&Group(), "Edit3"),
            Control<QLineEdit>(&Group(), "Edit4"), Control<QLineEdit>(&Group(), "Edit5"),
            Control<QLineEdit>(&Group(), "Edit6")};
  }
  QStringList Texts() {
    QStringList texts;
    for (QLineEdit* edit : Edits()) texts << edit->text();
    return texts;
  }
  void Type(const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) Edits()[i]->setText(texts[i]);
  }
};

// The value that a stored profile of the simulator's file gives `reg` ("S203"); empty when the
// file or the line is missing.
QString StoredValue(const QByteArray& profiles, int profile, const QByteArray& reg) {
  const QByteArray header = "[profile" + QByteArray::number(profile) + "]";
  bool inside = false;
  for (const QByteArray& line : profiles.split('\n')) {
    if (line.startsWith('[')) inside = line.trimmed() == header;
    if (inside && line.startsWith(reg + '=')) return QString::fromLatin1(line.mid(reg.size() + 1));
  }
  return {};
}

QByteArray WriteCommands(const QStringList& texts) {
  QByteArray commands;
  for (int i = 0; i < texts.size(); ++i)
    commands += "ATS" + QByteArray::number(203 + i) + '=' + texts[i].toLatin1() + '\r';
  return commands + "AT&w&w0&w1\rATZ\r";
}

}  // namespace

class TestBusySignalGroup : public QObject {
  Q_OBJECT

 private slots:
  // The read's parser as the dispatcher runs it on a transmit-empty event. `boxes` empty: the
  // boxes keep what was typed.
  void Parse_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("error");

    const QByteArray answers = "OKATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK";
    QTest::newRow("five answers") << 4 << answers << kDefaults << QString();
    QTest::newRow("after the echo of ATE1")
        << 4 << QByteArray("ATE1OK" + answers) << kDefaults << QString();
    QTest::newRow("20 characters wait") << 4 << answers.left(20) << QStringList() << QString();
    QTest::newRow("21 characters run it")
        << 4 << answers.left(21) << QStringList() << "'' is not a valid integer value";
    QTest::newRow("ERROR for one register")
        << 4 << QByteArray("OKATS203?040OKATS204?070OKATS205?ERRORATS206?045OKATS207?004OK")
        << QStringList() << "'ERR' is not a valid integer value";
    // Without echoes every piece comes from the same place near the start of the buffer.
    QTest::newRow("no echoes, digits there")
        << 4 << QByteArray("OK0001230OK070OK030OK045OK004OK") << QStringList(5, "230") << QString();
    QTest::newRow("no echoes, other text there")
        << 4 << QByteArray("OK040OK070OK030OK045OK004OK") << QStringList()
        << "'K07' is not a valid integer value";
    QTest::newRow("a write pending") << 2 << answers << QStringList() << QString();
  }
  void Parse() {
    QFETCH(int, kind);
    const auto pending = static_cast<tuner::request::Kind>(kind);
    QFETCH(QByteArray, buffer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, error);

    Bench bench;
    bench.Type(kTyped);
    bench.Feed(pending, buffer);

    const bool filled = !boxes.isEmpty();
    QCOMPARE(bench.Texts(), filled ? boxes : kTyped);
    bench.CheckParsed(filled, pending, buffer, error);
  }

  // "Считать" against the modem. `boxes` empty: the boxes keep what was typed.
  void Read_data() {
    QTest::addColumn<QStringList>("modem_args");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("error");
    QTest::newRow("defaults") << QStringList() << kDefaults << QString();
    QTest::newRow("echo off before the read")
        << QStringList{"--echo-off"} << kDefaults << QString();
    QTest::newRow("firmware without S205")
        << QStringList{"--lacks", "S205"} << QStringList() << "'ERR' is not a valid integer value";
  }
  void Read() {
    QFETCH(QStringList, modem_args);
    QFETCH(QStringList, boxes);
    QFETCH(QString, error);

    Bench bench(modem_args);
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QVERIFY(bench.Group().isEnabled());
    QVERIFY(!Control<QToolButton>(&bench.Group(), "LMD3DEffectButton1")->isEnabled());
    bench.Type(kTyped);

    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton4"));
    // The editor opens from the first read on, whatever the modem answers.
    QVERIFY(Control<QToolButton>(&bench.Group(), "LMD3DEffectButton1")->isEnabled());
    if (error.isEmpty()) {
      QTRY_COMPARE_WITH_TIMEOUT(bench.Texts(), boxes, kTimeoutMs);
      QVERIFY(bench.Session().Buffer().isEmpty());
    }
    bench.CheckRead(tuner::request::kBusySignal, error, kTimeoutMs);
    if (!error.isEmpty()) QCOMPARE(bench.Texts(), kTyped);
    QCOMPARE(bench.modem->Transcript(), kReadCommands);
  }

  // "Записать", then a read: the transcript shows what the write sent, and what the read gets
  // after the modem's reset shows what it stored.
  void Write_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("read_back");
    const QStringList numbers = {"41", "71", "31", "46", "5"};
    QTest::newRow("numbers") << numbers << WriteCommands(numbers)
                             << QStringList{"041", "071", "031", "046", "005"};
    // The modem refuses what it cannot take (S203, S205) and keeps those values.
    const QStringList odd = {"abc", "71", "-5", "46", "5"};
    QTest::newRow("texts sent as typed")
        << odd << WriteCommands(odd) << QStringList{"040", "071", "030", "046", "005"};
    QTest::newRow("one box empty")
        << QStringList{"41", "71", "", "46", "5"} << QByteArray() << kDefaults;
    QTest::newRow("all boxes empty") << QStringList(5, "") << QByteArray() << kDefaults;
  }
  void Write() {
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, read_back);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    bench.Type(typed);
    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton5"));
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kBusySignalWrite);
    QCOMPARE(bench.Texts(), typed);

    bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton4"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.Texts(), read_back, kTimeoutMs);
    QCOMPARE(bench.modem->Transcript(), sent + kReadCommands);
    QVERIFY(bench.boxes.boxes.isEmpty());

    QFile file(bench.modem->ProfilePath());
    if (sent.isEmpty()) {
      QVERIFY(!file.exists());
      return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray profiles = file.readAll();
    for (int profile : {0, 1}) {
      for (int i = 0; i < read_back.size(); ++i)
        QCOMPARE(StoredValue(profiles, profile, "S" + QByteArray::number(203 + i)),
                 QString::number(read_back[i].toInt()));
    }
  }

  // "В строку": no separator anywhere, empty boxes give empty values, nothing is sent.
  void Append_data() {
    QTest::addColumn<QString>("init");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    const QStringList numbers = {"40", "70", "30", "45", "4"};
    const QString fragment = "S203=40S204=70S205=30S206=45S207=4";
    QTest::newRow("after an init string") << "S7=60" << numbers << 1 << "S7=60" + fragment;
    QTest::newRow("into an empty box") << "" << numbers << 1 << fragment;
    QTest::newRow("all boxes empty")
        << "" << QStringList(5, "") << 1 << "S203=S204=S205=S206=S207=";
    QTest::newRow("twice") << "S7=60" << numbers << 2 << "S7=60" + fragment + fragment;
    QTest::newRow("texts as they stand") << "" << QStringList{"040", " 7", "x", "45", "4"} << 1
                                         << "S203=040S204= 7S205=xS206=45S207=4";
  }
  void Append() {
    QFETCH(QString, init);
    QFETCH(QStringList, typed);
    QFETCH(int, presses);
    QFETCH(QString, result);

    Bench bench(QStringList{});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    Control<QLineEdit>(bench.form.get(), "Edit1")->setText(init);
    bench.Type(typed);
    for (int i = 0; i < presses; ++i)
      bench.Click(Control<QToolButton>(&bench.Group(), "SpeedButton8"));
    QCOMPARE(Control<QLineEdit>(bench.form.get(), "Edit1")->text(), result);
    QCOMPARE(bench.Texts(), typed);
    QCOMPARE(bench.Session().RequestKind(), tuner::request::kNone);
    QVERIFY(bench.modem->Transcript().isEmpty());
    QVERIFY(bench.boxes.boxes.isEmpty());
  }
};

QTEST_MAIN(TestBusySignalGroup)
#include "test_busy_signal_group.moc"
