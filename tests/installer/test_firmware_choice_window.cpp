/*
 * Drives the firmware choice window inside a complete InstallerRig over a temporary distribution
 * and checks what the user sees: the layout, the change lists, the message boxes, and how an
 * outcome shows in the wizard's second and third steps. The distribution folder is rebuilt before
 * each test function and data row, so files written by one run do not reach the next. Tests that
 * need the window shown reach it through the licence step and the wizard's button. The probing
 * file layer looks at the windows from inside the preparation, while the click that started it has
 * not yet returned to the test.
 */
#include <QTemporaryDir>
#include <QTest>

#include "installer/window_look.h"
#include "product_config.h"
#include "tests/installer/firmware_fixture.h"
#include "tests/installer/installer_rig.h"

using installer::WizardWindow;
using installer_test::Button;
using installer_test::Control;
using installer_test::InstallerRig;
using installer_test::ReadFile;
using installer_test::WriteFile;

namespace {

// The caption expected on the success box and on the error box alike.
const QString kTitle = QStringLiteral("Установка микропрограммы");

// The window's state while the preparation runs, seen from inside the file layer.
class ProbingFileSystem : public installer::FileSystem {
 public:
  // Takes a reference to the caller's pointer, not its value: the rig needs this file system in
  // its constructor, so the rig's address can be filled in only afterwards. It must be set before
  // the first file is opened or created, because Look() dereferences it.
  explicit ProbingFileSystem(InstallerRig*& rig) : rig_(rig) {}
  std::unique_ptr<installer::InputFile> OpenRead(const QString& path) override {
    Look();
    return installer::RealFileSystem().OpenRead(path);
  }
  std::unique_ptr<installer::OutputFile> CreateReplacement(const QString& path) override {
    Look();
    return installer::RealFileSystem().CreateReplacement(path);
  }
  QStringList seen;

 private:
  // Puts the button's text and both windows' enabled state into one string. A bool prints as 0 or
  // 1, so a disabled wizard reads "wizard:0".
  void Look() {
    seen << QStringLiteral("%1 wizard:%2 choice:%3")
                .arg(Button(rig_->firmware_choice, "BitBtn3")->text())
                .arg(rig_->wizard.isEnabled())
                .arg(rig_->firmware_choice.isEnabled());
  }
  InstallerRig*& rig_;
};

}  // namespace

class TestFirmwareChoiceWindow : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir root_;

  QString Firmware(const char* name) const {
    return root_.filePath(QStringLiteral("firmware/") + QLatin1String(name));
  }

  // Licence accepted and the firmware choice window shown, as a user gets there.
  static void OpenChoice(InstallerRig& rig) {
    // Moves the manual clock over the whole acceptance delay, so no real time is spent waiting.
    rig.AcceptLicence();
    Button(rig.wizard, "BitBtn2")->click();
  }

 private slots:
  // Qt Test calls this before each test function and again before each data row.
  void init() {
    // Removes the root folder itself as well; mkpath() then makes it again together with the
    // firmware folder.
    QDir(root_.path()).removeRecursively();
    QDir().mkpath(root_.filePath(QStringLiteral("firmware")));
    // Arbitrary bytes will do as images: preparing only mixes them with the key, so any content
    // has a well-defined result.
    WriteFile(Firmware("qe_beta35.bin"), installer_test::SampleBytes(5000));
    WriteFile(Firmware("xe_beta35.bin"), installer_test::SampleBytes(3000));
  }

  void Layout() {
    InstallerRig rig(root_.path());
    installer::FirmwareChoiceWindow& form = rig.firmware_choice;
    // Building the rig must not show the window; the layout is checked while it is hidden.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Выбор микропрограммы"));
    QCOMPARE(form.size(), QSize(389, 123));
    QCOMPARE(Control<QLabel>(&form, "Label1")->text(),
             QStringLiteral("Пожалуйста выберите интересующую Вас версию микропрограммы"));
    QCOMPARE(Control<QLabel>(&form, "Label1")->pos(), QPoint(16, 8));
    QCOMPARE(Control<QCheckBox>(&form, "CheckBox1")->text(),
             QStringLiteral("Qirel Edition. Beta 35"));
    QCOMPARE(Control<QCheckBox>(&form, "CheckBox1")->pos(), QPoint(16, 32));
    QVERIFY(!Control<QCheckBox>(&form, "CheckBox1")->isChecked());
    QCOMPARE(Control<QCheckBox>(&form, "CheckBox2")->text(),
             QStringLiteral("Xandor Edition. Beta 35"));
    QCOMPARE(Control<QCheckBox>(&form, "CheckBox2")->pos(), QPoint(16, 64));
    QVERIFY(!Control<QCheckBox>(&form, "CheckBox2")->isChecked());
    QCOMPARE(Button(form, "BitBtn1")->geometry(), QRect(160, 24, 209, 25));
    QCOMPARE(Button(form, "BitBtn2")->geometry(), QRect(160, 56, 209, 25));
    QCOMPARE(Button(form, "BitBtn1")->text(), QStringLiteral("Лист изменений"));
    QCOMPARE(Button(form, "BitBtn2")->text(), QStringLiteral("Лист изменений"));
    QCOMPARE(Button(form, "BitBtn3")->geometry(), QRect(16, 88, 353, 25));
    QCOMPARE(Button(form, "BitBtn3")->text(),
             QStringLiteral("Активировать выбранные микропрограммы"));
    // right() is the last column inside a widget: BitBtn3 ends at 16 + 353 - 1 = 368, within the
    // width of 389. A widget that reaches past the edge fails with its object name.
    for (const QWidget* w : form.findChildren<QWidget*>())
      QVERIFY2(w->geometry().right() < form.width(), qPrintable(w->objectName()));
  }

  void ChangeListsOpenWhateverIsChecked_data() {
    QTest::addColumn<bool>("qirel");
    QTest::addColumn<bool>("xandor");
    QTest::newRow("nothing checked") << false << false;
    QTest::newRow("the other edition checked") << false << true;
    QTest::newRow("both checked") << true << true;
  }
  void ChangeListsOpenWhateverIsChecked() {
    QFETCH(bool, qirel);
    QFETCH(bool, xandor);
    InstallerRig rig(root_.path());
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox1")->setChecked(qirel);
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox2")->setChecked(xandor);
    // The window was never shown here; click() works on an enabled button of a hidden window too.
    Button(rig.firmware_choice, "BitBtn1")->click();
    Button(rig.firmware_choice, "BitBtn2")->click();
    const QString here = root_.path();
    // Comparing whole lists also checks order and number: one document for each click, and none
    // for a checked box. init() makes no doc folder, so the paths are compared as text only.
    QCOMPARE(rig.opener.opened,
             (QStringList{here + "/doc/readme_qeb35.pdf", here + "/doc/readme_xeb35.pdf"}));
  }

  void SuccessHidesTheWindowAndOpensStep3() {
    InstallerRig* current = nullptr;
    ProbingFileSystem probe(current);
    InstallerRig rig(root_.path(), probe);
    // Has to come before the press of BitBtn3, whose first file access makes the probe use the
    // pointer.
    current = &rig;
    OpenChoice(rig);
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox1")->setChecked(true);
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox2")->setChecked(true);
    Button(rig.firmware_choice, "BitBtn3")->click();

    // Both windows held still and the button said so while the work ran.
    QVERIFY(!probe.seen.isEmpty());
    // Every access is checked, so the windows must be locked before the first file is opened and
    // stay so past the last one created. Without the check for an empty list above, this loop
    // would pass if the probe had never been asked.
    for (const QString& state : probe.seen)
      QCOMPARE(state, QStringLiteral("ОЖИДАЙТЕ ЗАВЕРШЕНИЯ wizard:0 choice:0"));
    QCOMPARE(rig.boxes.Errors(), QStringList());
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    QCOMPARE(rig.boxes.boxes.first().caption, kTitle);
    QVERIFY(!rig.firmware_choice.isVisible());
    // The window is hidden but must be enabled again, or it would not react when the wizard shows
    // it next.
    QVERIFY(rig.firmware_choice.isEnabled() && rig.wizard.isEnabled());
    QCOMPARE(Button(rig.firmware_choice, "BitBtn3")->text(),
             QStringLiteral("Активировать выбранные микропрограммы"));
    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel2")->Done());
    QVERIFY(Button(rig.wizard, "BitBtn3")->isEnabled());
    // The configured address must stand in the file complete and end with CR LF.
    QVERIFY(ReadFile(Firmware("Flashcom.ini"))
                .contains(QByteArray("World Wide Web Site: ") + product::kBetaSiteUrl + "\r\n"));

    // Shown again, it works again.
    Button(rig.wizard, "BitBtn2")->click();
    QVERIFY(rig.firmware_choice.isVisible());
    QCOMPARE(Button(rig.firmware_choice, "BitBtn3")->text(),
             QStringLiteral("Активировать выбранные микропрограммы"));
    // The second press works over the outputs of the first, which are still in the folder, and
    // raises the count of messages from one to two.
    Button(rig.firmware_choice, "BitBtn3")->click();
    QCOMPARE(rig.boxes.Messages().size(), 2);
    QVERIFY(!rig.firmware_choice.isVisible());
  }

  // Preparing is the window's action: Enter on a check box does it, as on its button.
  void EnterOnACheckBoxPrepares() {
    InstallerRig rig(root_.path());
    OpenChoice(rig);
    // setFocus() gives the check box the real keyboard focus only in an active window, so the test
    // waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&rig.firmware_choice));
    auto* qirel = Control<QCheckBox>(&rig.firmware_choice, "CheckBox1");
    qirel->setChecked(true);
    qirel->setFocus();
    QTest::keyClick(qirel, Qt::Key_Return);
    // Enter must not toggle the box, as Space does; otherwise the preparation would start with the
    // edition unchecked.
    QVERIFY(qirel->isChecked());
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel2")->Done());
  }

  // After a failure the user can fix the folder and press again without restarting. A failure
  // leaves every target whole, so it takes back no step: what an earlier success opened stays.
  void FailureLeavesTheWindowReadyForAnotherTry_data() {
    QTest::addColumn<bool>("succeeded_before");
    QTest::newRow("first preparation fails") << false;
    QTest::newRow("failure after an earlier success") << true;
  }
  void FailureLeavesTheWindowReadyForAnotherTry() {
    QFETCH(bool, succeeded_before);
    InstallerRig rig(root_.path());
    OpenChoice(rig);
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox1")->setChecked(true);
    if (succeeded_before) {
      Button(rig.firmware_choice, "BitBtn3")->click();
      QVERIFY(Button(rig.wizard, "BitBtn3")->isEnabled());
      // The successful press hid the window, so the wizard has to show it again.
      Button(rig.wizard, "BitBtn2")->click();
    }
    // The image is kept in memory and its file removed, which makes the next press fail; writing
    // it back later is the user's repair.
    const QByteArray scrambled = ReadFile(Firmware("qe_beta35.bin"));
    QFile::remove(Firmware("qe_beta35.bin"));
    // Drops the success box of an earlier run, so that the checks below see this press alone.
    rig.boxes.boxes.clear();
    Button(rig.firmware_choice, "BitBtn3")->click();

    QCOMPARE(rig.boxes.Errors(), QStringList{"File not found."});
    QCOMPARE(rig.boxes.boxes.first().caption, kTitle);
    QCOMPARE(rig.boxes.Messages(), QStringList());
    QVERIFY(rig.firmware_choice.isVisible());
    QVERIFY(rig.firmware_choice.isEnabled() && rig.wizard.isEnabled());
    QCOMPARE(Button(rig.firmware_choice, "BitBtn3")->text(),
             QStringLiteral("Активировать выбранные микропрограммы"));
    QCOMPARE(Button(rig.wizard, "BitBtn3")->isEnabled(), succeeded_before);
    QCOMPARE(Control<installer::StepMarker>(&rig.wizard, "RxLabel2")->Done(), succeeded_before);
    // The licence step stays done whichever row runs.
    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel1")->Done());

    WriteFile(Firmware("qe_beta35.bin"), scrambled);
    Button(rig.firmware_choice, "BitBtn3")->click();
    // The failed press's box is still on record, but Messages() leaves errors out, so one entry
    // means one success.
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    QVERIFY(Button(rig.wizard, "BitBtn3")->isEnabled());
    QVERIFY(!rig.firmware_choice.isVisible());
  }

  // The distribution's own names are written the Windows way; the folder it lies in is a Linux
  // name, in which a backslash is just a character.
  void BackslashInTheDistributionFolderName() {
    // One folder name with a backslash in it. Code that turned every backslash of the full path
    // into a slash would look for dist/one, which does not exist.
    const QString folder = root_.filePath(QStringLiteral("dist\\one"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/firmware")));
    // Only the Qirel image is copied: the Xandor box stays unchecked, so its image is not needed.
    QVERIFY(
        QFile::copy(Firmware("qe_beta35.bin"), folder + QStringLiteral("/firmware/qe_beta35.bin")));
    InstallerRig rig(folder);
    OpenChoice(rig);
    Button(rig.firmware_choice, "BitBtn1")->click();
    Button(rig.firmware_choice, "BitBtn2")->click();
    QCOMPARE(rig.opener.opened,
             (QStringList{folder + "/doc/readme_qeb35.pdf", folder + "/doc/readme_xeb35.pdf"}));
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox1")->setChecked(true);
    Button(rig.firmware_choice, "BitBtn3")->click();
    QCOMPARE(rig.boxes.Errors(), QStringList());
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    // The mixing is an XOR, its own inverse, so applying the reference to the input gives exactly
    // the bytes the preparation must write.
    QCOMPARE(
        ReadFile(folder + QStringLiteral("/firmware/qe_beta35.s37")),
        installer_test::ReferenceMix(ReadFile(Firmware("qe_beta35.bin")), installer::kBuiltInKey));
    QVERIFY(QFile::exists(folder + QStringLiteral("/firmware/Flashcom.ini")));
    // The root holds a firmware folder of its own, so output sent to the wrong distribution would
    // show up here.
    QVERIFY(!QFile::exists(Firmware("Flashcom.ini")));
  }

  // A broken key setting is reported before anything changes.
  void BadKeySettingChangesNothing() {
    qputenv(installer::kKeyVariable, "1,2");
    InstallerRig rig(root_.path());
    OpenChoice(rig);
    // No edition is checked, yet the press must fail: the key setting is judged even when no image
    // needs it.
    Button(rig.firmware_choice, "BitBtn3")->click();
    // Cleared before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the broken setting to the tests that follow.
    qunsetenv(installer::kKeyVariable);
    QCOMPARE(rig.boxes.Errors().size(), 1);
    QVERIFY(rig.boxes.Errors().first().startsWith("VYRO_FIRMWARE_KEY"));
    // Flashcom.ini is written even when no edition is chosen, so its absence shows that the run
    // stopped before any output.
    QVERIFY(!QFile::exists(Firmware("Flashcom.ini")));
    QVERIFY(rig.firmware_choice.isVisible() && rig.firmware_choice.isEnabled() &&
            rig.wizard.isEnabled());
    QVERIFY(!Button(rig.wizard, "BitBtn3")->isEnabled());
  }

  void CloseBoxOnlyHides() {
    InstallerRig rig(root_.path());
    OpenChoice(rig);
    Control<QCheckBox>(&rig.firmware_choice, "CheckBox2")->setChecked(true);
    // close() returns true only if the window accepted the close event.
    QVERIFY(rig.firmware_choice.close());
    QVERIFY(!rig.firmware_choice.isVisible());
    Button(rig.wizard, "BitBtn2")->click();
    QVERIFY(rig.firmware_choice.isVisible());
    // The check mark survives because the same window object is hidden and shown, not built anew.
    QVERIFY(Control<QCheckBox>(&rig.firmware_choice, "CheckBox2")->isChecked());
  }
};

// Widgets need a QApplication, which this macro creates and the guiless one does not.
QTEST_MAIN(TestFirmwareChoiceWindow)
#include "test_firmware_choice_window.moc"
