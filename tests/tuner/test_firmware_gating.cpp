/*
 * Runs the firmware gating on a handful of free-standing widgets and checks what it leaves behind:
 * which controls are disabled, the label text, the items of two check lists and the messages
 * given. The version goes through the settings store, not through an argument, so a test stores it
 * first and then calls the gating or the set-up. Store, message recorder and controls are built
 * anew for each test and data row. Within one test the controls live on, which is how the rows
 * with two versions show what a later gating leaves alone.
 */
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "platform/error.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/firmware_gating.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/store/settings_store.h"

Q_DECLARE_METATYPE(tuner::OptionList)

using platform::ui::CheckList;
using tuner::OptionList;
using tuner::OptionListTexts;

namespace {

// What first_bits holds before a gating. A row that expects these texts says that the version
// loads no list of its own there.
const QStringList kCreatedList1 = {"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset",
                                   "not used",        "not used",           "Noise Filters",
                                   "Noise Filters",   "Max speed"};
// The lower-case texts and "disabled" occur in none of the lists below, so a comparison tells an
// untouched second list from a loaded one.
const QStringList kCreatedList2 = {"listen renegs", "show renegs", "disabled", "disabled",
                                   "disabled",      "disabled",    "disabled", "disabled"};

// The option lists the gating loads, written out as the gating's description gives them.
const QStringList kListA = {"Mute All", "Listen renegs", "Show renegs", "Not used",
                            "Not used", "Not used",      "Not used",    "Not used"};
// The comparison minds the order: "Mute All" is entry 3 here but entry 0 in kListA, so the two
// cannot stand in for each other.
const QStringList kListB = {"Listen renegs", "Show renegs", "Test speed", "Mute All",
                            "Not used",      "Not used",    "Not used",   "Not used"};
const QStringList kListC = {"Listen renegs", "Show renegs",   "Mute",     "Noise filter",
                            "ForceFB test1", "ForceFB test2", "Not used", "Not used"};
const QStringList kListD = {"Listen renegs", "Show renegs", "Not used", "Not used",
                            "Not used",      "Not used",    "Not used", "Not used"};
// This list and the two after it differ in entry 2 alone: "Not used" here, then "Test speed", then
// "Reserved".
const QStringList kListE = {"Listen renegs", "Show renegs", "Not used", "Force FallBack",
                            "Not used",      "Not used",    "Not used", "Not used"};
const QStringList kListF = {"Listen renegs", "Show renegs", "Test speed", "Force FallBack",
                            "Not used",      "Not used",    "Not used",   "Not used"};
const QStringList kListG = {"Listen renegs", "Show renegs", "Reserved", "Force FallBack",
                            "Not used",      "Not used",    "Not used", "Not used"};
// This list and the next are expected in first_bits, the seven above in second_bits. Here the
// noise filters are entries 6 and 7; in kListQ they are 5 and 6, with "Max speed" last.
const QStringList kListP = {
    "Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset",  "Test",
    "Not used",        "Not used",           "Noise filter", "Noise filter"};
const QStringList kListQ = {"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "Test", "Test",
                            "Noise filter",    "Noise filter",       "Max speed"};

// The gated controls as the main window creates them, without the main window.
struct Controls {
  // Owns both tab pages once the constructor has added them, so the raw pointers below need no
  // delete.
  QTabWidget pages;
  QWidget* main_tab = new QWidget;
  QWidget* registers_tab = new QWidget;
  QWidget busy_signal_group, option_registers_group, option_read_button, option_write_button,
      option_append_button, line_adaptation_group, speed_group;
  // Must be declared after line_adaptation_group, which has to exist to become its parent and
  // which deletes it. As a child it is also disabled in effect whenever the group is, hence
  // OwnEnabled below.
  QWidget* aggressiveness_slider = new QWidget(&line_adaptation_group);
  QLabel second_register_label{QStringLiteral("S218")};
  CheckList first_bits, second_bits;

  Controls() {
    pages.addTab(main_tab, QStringLiteral("Главная"));
    // Being added second gives this page index 1, which DisabledTabStaysSelectable relies on.
    pages.addTab(registers_tab, QStringLiteral("Регистры +"));
    // Starts off, so a row expecting it enabled passes only if the gating really switches it on.
    line_adaptation_group.setEnabled(false);
    first_bits.SetItems(kCreatedList1);
    second_bits.SetItems(kCreatedList2);
  }

  // The entries are matched by position and most are plain widget pointers, so two swapped ones
  // would still compile and test the wrong control. The result points into this object and must
  // not outlive it.
  tuner::GatedControls Gated(platform::ui::MessageBoxes& boxes) {
    return {&busy_signal_group,
            &option_registers_group,
            &option_read_button,
            &option_write_button,
            &option_append_button,
            registers_tab,
            &line_adaptation_group,
            aggressiveness_slider,
            &speed_group,
            &second_register_label,
            &first_bits,
            &second_bits,
            boxes};
  }

  // The controls that the gating switches as one block. The slider and the speed group are left
  // out because the rows expect them to follow other versions.
  QList<QWidget*> Seven() {
    return {&busy_signal_group,    &option_registers_group, &option_read_button,
            &option_write_button,  &option_append_button,   registers_tab,
            &line_adaptation_group};
  }
};

// A control's own state, whatever its parent's: Qt marks an explicit disabling apart.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// An empty version deletes the value instead of storing an empty text, so the "no version" row
// runs with nothing in the store.
void StoreVersion(const QString& version) {
  if (version.isEmpty())
    tuner::DeleteSetting(tuner::kVersion);
  else
    tuner::WriteSetting(tuner::kVersion, version);
}

}  // namespace

class TestFirmwareGating : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  // Collects the gating's messages and errors so that tests can count them.
  std::unique_ptr<test_support::RecordingBoxes> boxes_;
  std::unique_ptr<Controls> c_;

 private slots:
  // Qt Test calls this before every test function and every data row, so no row sees the store or
  // controls of another.
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    boxes_ = std::make_unique<test_support::RecordingBoxes>();
    c_ = std::make_unique<Controls>();
  }
  void cleanup() {
    c_.reset();
    boxes_.reset();
    hive_.reset();
  }

  // One or more gatings in one run, each after its version was stored; the state of the
  // controls after the last.
  void Gating_data() {
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<bool>("seven");
    QTest::addColumn<bool>("slider");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<QString>("second_register_name");
    QTest::addColumn<QStringList>("second_bits");
    QTest::addColumn<QStringList>("first_bits");
    // Counted over the whole run, not just for the last version.
    QTest::addColumn<int>("messages");

    const QStringList &a = kListA, &b = kListB, &c = kListC, &d = kListD, &e = kListE, &f = kListF,
                      &g = kListG, &p = kListP, &q = kListQ;
    const QStringList l2 = kCreatedList2, l1 = kCreatedList1;

    // The one version that renames the label; the other single-version rows expect "S218", the
    // text it was created with.
    QTest::newRow("or1") << QStringList{"or1"} << true << true << true << "S17" << a << l1 << 0;
    QTest::newRow("QE.beta35") << QStringList{"QE.beta35"} << true << true << true << "S218" << b
                               << l1 << 0;
    for (const char* v : {"13ab", "ofr"})
      QTest::newRow(v) << QStringList{v} << true << true << true << "S218" << c << p << 0;
    // These versions only switch the seven controls on; both lists keep their created texts.
    for (const char* v : {"11b", "11ab", "12ab"})
      QTest::newRow(v) << QStringList{v} << true << true << true << "S218" << l2 << l1 << 0;
    // From here on the slider goes off by itself although its group is on.
    for (const char* v : {"28a", "29a", "30a", "31", "32"})
      QTest::newRow(v) << QStringList{v} << true << false << true << "S218" << d << q << 0;
    QTest::newRow("33a") << QStringList{"33a"} << true << false << true << "S218" << e << q << 0;
    QTest::newRow("XE.beta35") << QStringList{"XE.beta35"} << true << false << true << "S218" << f
                               << q << 0;
    QTest::newRow("OR2") << QStringList{"OR2"} << true << false << true << "S218" << g << q << 0;
    QTest::newRow("2200: message, speed group off too")
        << QStringList{"2200"} << false << true << false << "S218" << l2 << l1 << 1;
    // The slider still counts as enabled here: its group is off, so isEnabled() would give false,
    // but its own flag was not touched.
    QTest::newRow("unknown version")
        << QStringList{"abc"} << false << true << true << "S218" << l2 << l1 << 0;
    QTest::newRow("no version") << QStringList{""} << false << true << true << "S218" << l2 << l1
                                << 0;
    // "or1" is known and "OR1" is not, so no case folding may creep into the lookup.
    QTest::newRow("code compared with its case")
        << QStringList{"OR1"} << false << true << true << "S218" << l2 << l1 << 0;

    // 28a disables the slider and loads kListD and kListQ; 11b then only switches on the seven, so
    // nothing brings the slider or the created lists back.
    QTest::newRow("28a then 11b: slider and lists stay")
        << QStringList{"28a", "11b"} << true << false << true << "S218" << d << q << 0;
    QTest::newRow("or1 then 29a: S17 stays")
        << QStringList{"or1", "29a"} << true << false << true << "S17" << d << q << 0;
    // 2200 gives the one message and disables the speed group; or1 enables the seven, loads kListA
    // and renames the label, but does not touch the speed group.
    QTest::newRow("2200 then or1: speed group stays off")
        << QStringList{"2200", "or1"} << true << true << false << "S17" << a << l1 << 1;
    QTest::newRow("11b then unknown: all off again")
        << QStringList{"11b", "abc"} << false << true << true << "S218" << l2 << l1 << 0;
  }
  void Gating() {
    QFETCH(QStringList, versions);
    QFETCH(bool, seven);
    QFETCH(bool, slider);
    QFETCH(bool, speed);
    QFETCH(QString, second_register_name);
    QFETCH(QStringList, second_bits);
    QFETCH(QStringList, first_bits);
    QFETCH(int, messages);

    for (const QString& version : versions) {
      StoreVersion(version);
      tuner::ApplyFirmwareGating(c_->Gated(*boxes_));
    }
    for (QWidget* w : c_->Seven()) QCOMPARE(OwnEnabled(w), seven);
    QCOMPARE(OwnEnabled(c_->aggressiveness_slider), slider);
    QCOMPARE(OwnEnabled(&c_->speed_group), speed);
    QCOMPARE(c_->second_register_label.text(), second_register_name);
    QCOMPARE(c_->second_bits.Items(), second_bits);
    QCOMPARE(c_->first_bits.Items(), first_bits);
    // Builds as many copies of the text as the row names; with 0 the list is empty, so those rows
    // also prove that no message came.
    QCOMPARE(
        boxes_->Messages(),
        QStringList(messages, QStringLiteral("данная версия микропрограммы не поддерживается")));
    QVERIFY(boxes_->Errors().isEmpty());
  }

  // The message comes before the controls are switched off again, so the user sees why.
  void UnsupportedMessageBeforeDisabling() {
    // Gating 11b leaves the group enabled, so its disabled state at the end comes from 2200.
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    tuner::ApplyFirmwareGating(c_->Gated(*boxes_));
    StoreVersion(QStringLiteral("2200"));
    tuner::ApplyFirmwareGating(c_->Gated(*boxes_));
    QCOMPARE(boxes_->Messages().size(), 1);
    QVERIFY(!OwnEnabled(&c_->busy_signal_group));
  }

  void LoadedListsAreUnchecked() {
    // Entry 0 reads "Dis. Power Drop" both before and after 28a loads its list, so the check must
    // go even where the text stays the same.
    c_->first_bits.SetChecked(0, true);
    StoreVersion(QStringLiteral("28a"));
    tuner::ApplyFirmwareGating(c_->Gated(*boxes_));
    for (int i = 0; i < 8; ++i) QVERIFY(!c_->first_bits.Checked(i));
  }

  // Disabling the page leaves its tab selectable; only the content is unusable.
  void DisabledTabStaysSelectable() {
    StoreVersion(QStringLiteral("abc"));
    tuner::ApplyFirmwareGating(c_->Gated(*boxes_));
    QVERIFY(!c_->registers_tab->isEnabled());
    QVERIFY(c_->pages.isTabEnabled(1));
  }

  void WrongTypeOfVersionStopsBeforeChanging() {
    // The value exists but is a number where the gating reads a text.
    hive_->Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"version\"=dword:00000001\n");
    QVERIFY_THROWS_EXCEPTION(platform::Error, tuner::ApplyFirmwareGating(c_->Gated(*boxes_)));
    // The group was created enabled, and an unknown version would disable it. Finding it still on
    // shows that the version is read before any control is changed.
    QVERIFY(OwnEnabled(&c_->busy_signal_group));
  }

  // Without a version the set-up disables the groups that need one; option_registers_group and
  // option_append_button keep their state on the disabled tab.
  void SetupWithoutVersion() {
    // Differs from the gating itself, which in the "no version" row switches off all seven
    // controls.
    tuner::ApplyVersionAtSetup(c_->Gated(*boxes_));
    for (QWidget* w : {&c_->busy_signal_group, &c_->option_write_button, &c_->option_read_button,
                       c_->registers_tab, static_cast<QWidget*>(&c_->line_adaptation_group)})
      QVERIFY(!OwnEnabled(w));
    QVERIFY(OwnEnabled(&c_->option_registers_group));
    QVERIFY(OwnEnabled(&c_->option_append_button));
    QVERIFY(OwnEnabled(&c_->speed_group));
    QVERIFY(boxes_->boxes.isEmpty());
  }

  void SetupWithVersionRunsTheGating() {
    // The adaptation group starts off and the second list starts with other texts, so both checks
    // fail unless the set-up goes on to the gating.
    StoreVersion(QStringLiteral("33a"));
    tuner::ApplyVersionAtSetup(c_->Gated(*boxes_));
    QVERIFY(OwnEnabled(&c_->line_adaptation_group));
    QCOMPARE(c_->second_bits.Items(), kListE);
  }

  void SetupWithUnsupportedVersionTellsEveryTime() {
    StoreVersion(QStringLiteral("2200"));
    // Three set-ups with the same stored version give three messages; nothing remembers that the
    // user was already told.
    for (int i = 0; i < 3; ++i) tuner::ApplyVersionAtSetup(c_->Gated(*boxes_));
    QCOMPARE(boxes_->Messages().size(), 3);
  }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestFirmwareGating)
#include "test_firmware_gating.moc"
