#include <QFile>
#include <QTest>
#include <memory>

#include "platform/error.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/identification.h"
#include "tuner/core/firmware/identification_table.h"
#include "tuner/core/store/settings_store.h"

namespace {

// What the buffer holds after "ATE1" and "ATI3": echoes and the answer, line ends dropped.
QByteArray Answer(const QByteArray& text) { return "ATE1OKATI3" + text + "OK"; }

// The main window's controls that identification updates, as created.
struct Window {
  // The three label texts must stay equal to kFormLabels, which tests use to see that nothing was
  // written to them.
  QLabel modem_label{QStringLiteral("стандартный модем")};
  QLabel series_label{QStringLiteral("стандартная, Conexant")};
  QLabel firmware_label{QStringLiteral("стандартная")};
  // None of these has a parent here, so isEnabled() gives each control's own state and the tests
  // can ask it directly.
  QWidget busy_signal_group, option_registers_group, option_read_button, option_write_button,
      option_append_button, registers_tab, line_adaptation_group, aggressiveness_slider,
      speed_group;
  QLabel second_register_label{QStringLiteral("S218")};
  platform::ui::CheckList first_bits, second_bits;
  int end_requests = 0;
  // Stays -1 until the request is ended, so a missing call cannot pass for an end with 0 boxes
  // open.
  int boxes_at_end_request = -1;

  // The callbacks hold this window and the recorder by reference, so both must outlive the
  // returned targets. The widgets in the middle are matched by position, as the gating expects
  // them.
  tuner::IdentificationTargets Targets(test_support::RecordingBoxes& boxes) {
    return {[this] { tuner::ShowModemInfo(&modem_label, &series_label, &firmware_label); },
            {&busy_signal_group, &option_registers_group, &option_read_button, &option_write_button,
             &option_append_button, &registers_tab, &line_adaptation_group, &aggressiveness_slider,
             &speed_group, &second_register_label, &first_bits, &second_bits, boxes},
            [this, &boxes] {
              ++end_requests;
              // Notes how many boxes had been shown at this moment; a message that comes later
              // does not change the number, and so the order can be checked.
              boxes_at_end_request = boxes.boxes.size();
            }};
  }
  QStringList Labels() const {
    return {modem_label.text(), series_label.text(), firmware_label.text()};
  }
};

// The labels as created; equality with this list means that no firmware was shown.
const QStringList kFormLabels = {"стандартный модем", "стандартная, Conexant", "стандартная"};

}  // namespace

class TestIdentification : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::RecordingBoxes> boxes_;
  std::unique_ptr<Window> w_;

  // Builds the targets anew for each call but on the same window, so counts and label texts carry
  // over when a test parses twice.
  void Parse(const QByteArray& buffer) { tuner::ParseIdentification(buffer, w_->Targets(*boxes_)); }

 private slots:
  // Runs before every test function and every data row, so codes stored by one row cannot make the
  // next one pass.
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    boxes_ = std::make_unique<test_support::RecordingBoxes>();
    w_ = std::make_unique<Window>();
  }
  void cleanup() {
    w_.reset();
    boxes_.reset();
    hive_.reset();
  }

  // Each row gives the text in the answer, then the two codes expected in the store, then the text
  // of the third label.
  void KnownAnswers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("modem");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("firmware");
    const QString beta = QStringLiteral("русская версия beta ");
    // Code and shown name are different things: "11ab" is stored while the label ends in "11a".
    // The gating looks up the code.
    QTest::newRow("11ab") << QByteArray("R7.120T11a-V90_2M_DLS") << "KTRV1"
                          << "11ab" << beta + "11a";
    QTest::newRow("12ab") << QByteArray("XE_beta12a-V90_2M_DLS") << "KTRV1"
                          << "12ab" << beta + "12a";
    QTest::newRow("13ab") << QByteArray("XE_beta13a-V90_2M_DLS") << "KTRV1"
                          << "13ab" << beta + "13a";
    QTest::newRow("ofr") << QByteArray("XE_FR-V90_2M_DLS") << "KTRV1"
                         << "ofr"
                         << "русская версия финальный релиз";
    // Near twin of the first row: "T11-V90" is not contained in "T11a-V90" nor the other way
    // round, so each answer fits only its own row.
    QTest::newRow("11b") << QByteArray("R7.120T11-V90_2M_DLS") << "KTRV1"
                         << "11b" << beta + "11";
    QTest::newRow("2200") << QByteArray("V2.200-V90_2M_DLS") << "KTRV1"
                          << "2200"
                          << "базовая версия 2.200";
    // The answer says "OR1" but the code is the lower-case "or1", while "OR2" further down keeps
    // its capitals. Codes are compared with their case, so this difference has to be kept.
    QTest::newRow("or1") << QByteArray("ACF3_V1.702.OR1-V92_P21_FSH") << "KTRV2"
                         << "or1"
                         << "первый официальный релиз";
    // Here too the case changes: "BETA35" in the answer, "beta35" in the code and in the label.
    QTest::newRow("QE.beta35") << QByteArray("ACF3_QE.BETA35--V92_P21_FSH") << "Dashrel"
                               << "QE.beta35"
                               << "Qirel Edition.beta35";
    // 28а, 29а, 30а: Cyrillic letter in the text shown, Latin in the codes.
    QTest::newRow("28a") << QByteArray("ACF3 pilot ver. 28a--V90_P21_FSH") << "KTRV2"
                         << "28a" << beta + "28\u0430";
    QTest::newRow("29a") << QByteArray("ACF3 pilot ver. 29a--V90_P21_FSH") << "KTRV2"
                         << "29a" << beta + "29\u0430";
    QTest::newRow("30a") << QByteArray("ACF3 pilot ver. 30a--V90_P21_FSH") << "KTRV2"
                         << "30a" << beta + "30\u0430";
    // The blank before the hyphens belongs to the text looked for; UnknownAnswers has the same
    // answer without it, and that one is not recognised.
    QTest::newRow("31") << QByteArray("ACF3 pilot ver. 31 --V90_P21_FSH") << "KTRV2"
                        << "31" << beta + "31";
    QTest::newRow("32") << QByteArray("ACF3 pilot ver. 32 --V90_P21_FSH") << "KTRV2"
                        << "32" << beta + "32";
    QTest::newRow("33a") << QByteArray("ACF3 pilot ver. 33a--V90_P21_FSH") << "KTRV2"
                         << "33a" << beta + "33a";
    QTest::newRow("OR2") << QByteArray("Dashrel@56 k Xandor Edition OR2 --V92_P21_FSH") << "Dashrel"
                         << "OR2"
                         << "второй официальный релиз";
    // Written "56k" here but "56 k" in the OR2 row; each answer has to be matched with its own
    // spelling.
    QTest::newRow("XE.beta35") << QByteArray("Dashrel@56k XE.beta35 --V92_P21_FSH") << "Dashrel"
                               << "XE.beta35"
                               << "Xandor Edition. Beta 35";
  }
  void KnownAnswers() {
    QFETCH(QByteArray, text);
    QFETCH(QString, modem);
    QFETCH(QString, version);
    QFETCH(QString, firmware);
    Parse(Answer(text));
    QCOMPARE(tuner::ReadSetting(tuner::kModem), modem);
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), version);
    QCOMPARE(w_->Labels().at(0), QStringLiteral("производства компании Zentrik"));
    // Only the start is checked, as the rest depends on the series; ParseStoresAndShows compares
    // one whole text.
    QVERIFY(w_->Labels().at(1).startsWith(QStringLiteral("серия ")));
    QCOMPARE(w_->Labels().at(2), firmware);
  }

  void UnknownAnswers_data() {
    QTest::addColumn<QByteArray>("buffer");
    // Not wrapped by Answer, so even the echoes are missing, as when the modem said nothing.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other modem") << Answer("56000 V.92 Data/Fax Modem");
    QTest::newRow("no blank before the hyphens") << Answer("ACF3 pilot ver. 31--V90_P21_FSH");
    QTest::newRow("lower case") << Answer("acf3 pilot ver. 28a--v90_p21_fsh");
    // One letter short of the 2200 text: a partial match must not count.
    QTest::newRow("cut short") << Answer("V2.200-V90_2M_DL");
  }
  // The firmware stored before is forgotten; the labels keep their texts.
  void UnknownAnswers() {
    QFETCH(QByteArray, buffer);
    // A valid pair is stored first, so that finding both empty afterwards proves they were deleted
    // and not merely never written.
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV2"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("33a"));
    Parse(buffer);
    QVERIFY(tuner::ReadSetting(tuner::kModem).isEmpty());
    QVERIFY(tuner::ReadSetting(tuner::kVersion).isEmpty());
    // These labels were never filled in this test, so the created texts show that no row was
    // displayed for the deleted codes.
    QCOMPARE(w_->Labels(), kFormLabels);
  }

  // Where an answer holds the texts of several rows, the row that comes last in the table wins,
  // wherever its text stands in the answer.
  void LastMatchingRowWins_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("modem");
    QTest::addColumn<QString>("version");
    // This row and the next hold the same two texts in opposite order and expect the same result,
    // which rules out both the first and the last position in the answer as the deciding factor.
    QTest::newRow("row 16 before row 1 in the answer")
        << QByteArray("Dashrel@56k XE.beta35 --V92_P21_FSH R7.120T11a-V90_2M_DLS") << "Dashrel"
        << "XE.beta35";
    QTest::newRow("row 1 before row 16 in the answer")
        << QByteArray("R7.120T11a-V90_2M_DLS Dashrel@56k XE.beta35 --V92_P21_FSH") << "Dashrel"
        << "XE.beta35";
    // The 2200 text stands last in the answer, yet or1 wins, because its row 7 comes after row 6.
    QTest::newRow("rows 6 and 7") << QByteArray("ACF3_V1.702.OR1-V92_P21_FSH V2.200-V90_2M_DLS")
                                  << "KTRV2"
                                  << "or1";
    // Three texts: 33a, then QE.beta35 of the Dashrel series, then 28a. Row 14 wins, and the modem
    // code has to come from that same row, so Dashrel must not remain from the text in between.
    QTest::newRow("rows 14 and 9, other series first")
        << QByteArray(
               "ACF3 pilot ver. 33a--V90_P21_FSH ACF3_QE.BETA35--V92_P21_FSH "
               "ACF3 pilot ver. 28a--V90_P21_FSH")
        << "KTRV2"
        << "33a";
  }
  void LastMatchingRowWins() {
    QFETCH(QByteArray, text);
    QFETCH(QString, modem);
    QFETCH(QString, version);
    Parse(Answer(text));
    QCOMPARE(tuner::ReadSetting(tuner::kModem), modem);
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), version);
  }

  void DisplayNeedsBothCodes_data() {
    QTest::addColumn<QString>("modem");
    QTest::addColumn<QString>("version");
    // Each code is valid alone, but 11b belongs to KTRV1, so no row has this pair.
    QTest::newRow("series of another row") << "KTRV2"
                                           << "11b";
    QTest::newRow("version case differs") << "KTRV2"
                                          << "OR1";
    QTest::newRow("nothing stored") << ""
                                    << "";
  }
  void DisplayNeedsBothCodes() {
    QFETCH(QString, modem);
    QFETCH(QString, version);
    QVERIFY(!tuner::DisplayRowFor(modem, version));
  }

  void ParseStoresAndShows() {
    // 2200 is used because it is the version that makes the gating give a message; with another
    // one the order of request end and message could not be seen.
    Parse(Answer("V2.200-V90_2M_DLS"));
    QCOMPARE(tuner::ReadSetting(tuner::kModem), QStringLiteral("KTRV1"));
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("2200"));
    QCOMPARE(w_->Labels(),
             QStringList({"производства компании Zentrik", "серия KTRV1", "базовая версия 2.200"}));
    QCOMPARE(w_->end_requests, 1);
    QCOMPARE(w_->boxes_at_end_request, 0);  // the request ended before the gating spoke
    QCOMPARE(boxes_->Messages(),
             QStringList{QStringLiteral("данная версия микропрограммы не поддерживается")});
    // Only 2200 switches this group off, so the gating worked with the version stored a moment
    // before.
    QVERIFY(!w_->speed_group.isEnabled());
  }

  void ParseTwiceGivesTheSame() {
    // The second pass finds its own codes already stored. The label must be replaced, not
    // extended, and the request is ended once for each parse.
    for (int i = 0; i < 2; ++i) Parse(Answer("ACF3 pilot ver. 31 --V90_P21_FSH"));
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("31"));
    QCOMPARE(w_->Labels().at(2), QStringLiteral("русская версия beta 31"));
    QVERIFY(w_->busy_signal_group.isEnabled());
    QCOMPARE(w_->end_requests, 2);
  }

  // An unrecognised answer forgets the firmware: the groups go off at once, while the labels
  // keep showing the earlier firmware until the next start.
  void UnknownAnswerAfterKnownOne() {
    Parse(Answer("ACF3_V1.702.OR1-V92_P21_FSH"));
    // Taken after the first parse, so the later comparison is with the or1 texts and not with the
    // created ones.
    const QStringList shown = w_->Labels();
    QVERIFY(w_->busy_signal_group.isEnabled());
    Parse(Answer("some other modem"));
    QVERIFY(tuner::ReadSetting(tuner::kModem).isEmpty());
    QVERIFY(tuner::ReadSetting(tuner::kVersion).isEmpty());
    QCOMPARE(w_->Labels(), shown);
    QVERIFY(!w_->busy_signal_group.isEnabled());
    // An unknown firmware disables the controls silently; the message is for the known but
    // unsupported 2200.
    QVERIFY(boxes_->boxes.isEmpty());
  }

  void ParseKeepsOtherValues() {
    // The literal stands for \X\0000, so this also checks that backslashes survive when the store
    // is written again for the codes.
    tuner::WriteSetting(tuner::kPath, QStringLiteral("\\X\\0000"));
    tuner::WriteSetting(tuner::kPort, QStringLiteral("3"));
    Parse(Answer("XE_FR-V90_2M_DLS"));
    QCOMPARE(tuner::ReadSetting(tuner::kPath), QStringLiteral("\\X\\0000"));
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QStringLiteral("3"));
  }

  void HandEditedPairShowsNothing() {
    // Both codes occur in the table, but in different rows. ShowModemInfo is called directly, as
    // at a start without a parse, and must leave the labels alone instead of mixing two rows.
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV2"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    tuner::ShowModemInfo(&w_->modem_label, &w_->series_label, &w_->firmware_label);
    QCOMPARE(w_->Labels(), kFormLabels);
  }

  // A store that cannot be written (a hive without write permission bits binds root too):
  // nothing stored, no message, and labels and gating follow the values as they were.
  void StoreThatCannotBeWritten() {
    // The store needs a valid pair before it is locked, or labels and gating would have nothing to
    // follow.
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV1"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    QVERIFY(QFile::setPermissions(hive_->Path(), QFile::ReadOwner | QFile::ReadGroup));
    // The buffer says 2200 while the store keeps 11b. Had the gating used the buffer, a message
    // would have come; no box and a label ending in "beta 11" show that the stored codes count.
    Parse(Answer("V2.200-V90_2M_DLS"));
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("11b"));
    QCOMPARE(w_->end_requests, 1);
    QVERIFY(boxes_->boxes.isEmpty());
    QCOMPARE(w_->Labels().at(2), QStringLiteral("русская версия beta 11"));
    QVERIFY(w_->busy_signal_group.isEnabled());
  }

  // A store that cannot be read at all: the request is ended before the error goes on, and the
  // file is left as it was.
  void BrokenStoreStillEndsTheRequest() {
    // The key line lacks its closing bracket, which makes the whole file unreadable and not just
    // one value.
    const QByteArray broken = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT\n";
    hive_->Write(broken);
    QVERIFY_THROWS_EXCEPTION(platform::Error, Parse(Answer("V2.200-V90_2M_DLS")));
    // The error leaves ParseIdentification, yet the request was ended exactly once; otherwise the
    // caller would be left with a request still open.
    QCOMPARE(w_->end_requests, 1);
    // Compared byte for byte: a store that could not be read must not be replaced by a new one
    // holding only the codes.
    QCOMPARE(hive_->Read(), broken);
  }
};

// The labels and widgets need the QApplication that this macro sets up.
QTEST_MAIN(TestIdentification)
#include "test_identification.moc"
