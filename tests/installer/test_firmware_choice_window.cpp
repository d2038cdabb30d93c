#include <QTemporaryDir>
#include <QTest>

#include "installer/window_look.h"
#include "product_config.h"
#include "tests/installer/firmware_fixture.h"
#include "tests/installer/installer_rig.h"

using installer::TForm1;
using installer_test::InstallerRig;
using installer_test::ReadFile;
using installer_test::ScopedCurrentDir;
using installer_test::WriteFile;

namespace {

const QString kTitle = QStringLiteral("Установка микропрограммы");

// The window's state while the preparation runs, seen from inside the file layer.
class ProbingFileSystem : public installer::FileSystem {
 public:
  explicit ProbingFileSystem(InstallerRig*& rig) : rig_(rig) {}
  std::unique_ptr<installer::InputFile> OpenRead(const QString& path) override {
    Look();
    return installer::RealFileSystem().OpenRead(path);
  }
  std::unique_ptr<installer::OutputFile> Create(const QString& path) override {
    Look();
    return installer::RealFileSystem().Create(path);
  }
  QStringList seen;

 private:
  void Look() {
    seen << QStringLiteral("%1 wizard:%2 choice:%3")
                .arg(rig_->form3.BitBtn3->text())
                .arg(rig_->form1.isEnabled())
                .arg(rig_->form3.isEnabled());
  }
  InstallerRig*& rig_;
};

}  // namespace

class TestFirmwareChoiceWindow : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir root_;
  std::unique_ptr<ScopedCurrentDir> cwd_;

  QString Firmware(const char* name) const {
    return root_.filePath(QStringLiteral("firmware/") + QLatin1String(name));
  }

  // Licence accepted and the firmware choice window shown, as a user gets there.
  static void OpenChoice(InstallerRig& rig) {
    rig.AcceptLicence();
    rig.form1.BitBtn2->click();
  }

 private slots:
  void init() {
    QDir(root_.path()).removeRecursively();
    QDir().mkpath(root_.filePath(QStringLiteral("firmware")));
    WriteFile(Firmware("qe_beta35.bin"), installer_test::SampleBytes(5000));
    WriteFile(Firmware("xe_beta35.bin"), installer_test::SampleBytes(3000));
    cwd_ = std::make_unique<ScopedCurrentDir>(root_.path());
  }
  void cleanup() { cwd_.reset(); }

  void Layout() {
    InstallerRig rig;
    installer::TForm3& form = rig.form3;
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Выбор микропрограммы"));
    QCOMPARE(form.size(), QSize(389, 123));
    QCOMPARE(form.Label1->text(),
             QStringLiteral("Пожалуйста выберите интересующую Вас версию микропрограммы"));
    QCOMPARE(form.Label1->pos(), QPoint(16, 8));
    QCOMPARE(form.CheckBox1->text(), QStringLiteral("Qirel Edition. Beta 35"));
    QCOMPARE(form.CheckBox1->pos(), QPoint(16, 32));
    QVERIFY(!form.CheckBox1->isChecked());
    QCOMPARE(form.CheckBox2->text(), QStringLiteral("Xandor Edition. Beta 35"));
    QCOMPARE(form.CheckBox2->pos(), QPoint(16, 64));
    QVERIFY(!form.CheckBox2->isChecked());
    QCOMPARE(form.BitBtn1->geometry(), QRect(160, 24, 209, 25));
    QCOMPARE(form.BitBtn2->geometry(), QRect(160, 56, 209, 25));
    QCOMPARE(form.BitBtn1->text(), QStringLiteral("Лист изменений"));
    QCOMPARE(form.BitBtn2->text(), QStringLiteral("Лист изменений"));
    QCOMPARE(form.BitBtn3->geometry(), QRect(16, 88, 353, 25));
    QCOMPARE(form.BitBtn3->text(), QStringLiteral("Активировать выбранные микропрограммы"));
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
    InstallerRig rig;
    rig.form3.CheckBox1->setChecked(qirel);
    rig.form3.CheckBox2->setChecked(xandor);
    rig.form3.BitBtn1->click();
    rig.form3.BitBtn2->click();
    const QString here = QDir::currentPath();
    QCOMPARE(rig.opener.opened,
             (QStringList{here + "/doc/readme_qeb35.pdf", here + "/doc/readme_xeb35.pdf"}));
  }

  void SuccessHidesTheWindowAndOpensStep3() {
    InstallerRig* current = nullptr;
    ProbingFileSystem probe(current);
    InstallerRig rig(probe);
    current = &rig;
    OpenChoice(rig);
    rig.form3.CheckBox1->setChecked(true);
    rig.form3.CheckBox2->setChecked(true);
    rig.form3.BitBtn3->click();

    // Both windows held still and the button said so while the work ran.
    QVERIFY(!probe.seen.isEmpty());
    for (const QString& state : probe.seen)
      QCOMPARE(state, QStringLiteral("ОЖИДАЙТЕ ЗАВЕРШЕНИЯ wizard:0 choice:0"));
    QCOMPARE(rig.boxes.Errors(), QStringList());
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    QCOMPARE(rig.boxes.boxes.first().caption, kTitle);
    QVERIFY(!rig.form3.isVisible());
    QVERIFY(rig.form3.isEnabled() && rig.form1.isEnabled());
    QCOMPARE(rig.form3.BitBtn3->text(), QStringLiteral("Активировать выбранные микропрограммы"));
    QVERIFY(TForm1::StepDone(rig.form1.RxLabel2));
    QVERIFY(rig.form1.BitBtn3->isEnabled());
    QVERIFY(ReadFile(Firmware("Flashcom.ini"))
                .contains(QByteArray("World Wide Web Site: ") + product::kBetaSiteUrl + "\r\n"));

    // Shown again, it works again.
    rig.form1.BitBtn2->click();
    QVERIFY(rig.form3.isVisible());
    QCOMPARE(rig.form3.BitBtn3->text(), QStringLiteral("Активировать выбранные микропрограммы"));
    rig.form3.BitBtn3->click();
    QCOMPARE(rig.boxes.Messages().size(), 2);
    QVERIFY(!rig.form3.isVisible());
  }

  // After a failure the user can fix the folder and press again without restarting; step 3
  // stays closed meanwhile, even if an earlier preparation had opened it.
  void FailureLeavesTheWindowReadyForAnotherTry_data() {
    QTest::addColumn<bool>("succeeded_before");
    QTest::newRow("first preparation fails") << false;
    QTest::newRow("failure after an earlier success") << true;
  }
  void FailureLeavesTheWindowReadyForAnotherTry() {
    QFETCH(bool, succeeded_before);
    InstallerRig rig;
    OpenChoice(rig);
    rig.form3.CheckBox1->setChecked(true);
    if (succeeded_before) {
      rig.form3.BitBtn3->click();
      QVERIFY(rig.form1.BitBtn3->isEnabled());
      rig.form1.BitBtn2->click();
    }
    const QByteArray scrambled = ReadFile(Firmware("qe_beta35.bin"));
    QFile::remove(Firmware("qe_beta35.bin"));
    rig.boxes.boxes.clear();
    rig.form3.BitBtn3->click();

    QCOMPARE(rig.boxes.Errors(), QStringList{"File not found."});
    QCOMPARE(rig.boxes.boxes.first().caption, kTitle);
    QCOMPARE(rig.boxes.Messages(), QStringList());
    QVERIFY(rig.form3.isVisible());
    QVERIFY(rig.form3.isEnabled() && rig.form1.isEnabled());
    QCOMPARE(rig.form3.BitBtn3->text(), QStringLiteral("Активировать выбранные микропрограммы"));
    QVERIFY(!rig.form1.BitBtn3->isEnabled());
    QVERIFY(!TForm1::StepDone(rig.form1.RxLabel2));
    QVERIFY(TForm1::StepDone(rig.form1.RxLabel1));

    WriteFile(Firmware("qe_beta35.bin"), scrambled);
    rig.form3.BitBtn3->click();
    QCOMPARE(rig.boxes.Messages(), QStringList{"Активация успешно завершена"});
    QVERIFY(rig.form1.BitBtn3->isEnabled());
    QVERIFY(!rig.form3.isVisible());
  }

  // A broken key setting is reported before anything changes.
  void BadKeySettingChangesNothing() {
    qputenv(installer::kKeyVariable, "1,2");
    InstallerRig rig;
    OpenChoice(rig);
    rig.form3.BitBtn3->click();
    qunsetenv(installer::kKeyVariable);
    QCOMPARE(rig.boxes.Errors().size(), 1);
    QVERIFY(rig.boxes.Errors().first().startsWith("VYRO_FIRMWARE_KEY"));
    QVERIFY(!QFile::exists(Firmware("Flashcom.ini")));
    QVERIFY(rig.form3.isVisible() && rig.form3.isEnabled() && rig.form1.isEnabled());
    QVERIFY(!rig.form1.BitBtn3->isEnabled());
  }

  void CloseBoxOnlyHides() {
    InstallerRig rig;
    OpenChoice(rig);
    rig.form3.CheckBox2->setChecked(true);
    QVERIFY(rig.form3.close());
    QVERIFY(!rig.form3.isVisible());
    rig.form1.BitBtn2->click();
    QVERIFY(rig.form3.isVisible());
    QVERIFY(rig.form3.CheckBox2->isChecked());
  }
};

QTEST_MAIN(TestFirmwareChoiceWindow)
#include "test_firmware_choice_window.moc"
