// ctest label: e2e
// The group "Настройки модема" on the tab "Дополнительно": saving to a file and restoring from one
// through its buttons, the progress dialog, the question about the init string and the summary
// box, against the simulated modem at the real pace. The file dialogs answer for the user.
#include <sys/stat.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/check_list.h"
#include "tests/support/controls.h"
#include "tests/support/file_bytes.h"
#include "tests/tuner/main_window_bench.h"
#include "tests/tuner/settings_files.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/registers/modem_settings_group.h"

using test_support::Control;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The main window on the simulated modem, its file dialogs answered with `save` and `open`.
struct Bench : test_support::MainWindowBench {
  explicit Bench(const QStringList& modem_args) : Bench(std::optional<QStringList>(modem_args)) {}
  // No modem.
  explicit Bench(std::optional<QStringList> modem_args = std::nullopt)
      : MainWindowBench(modem_args) {
    Group().SetFileChoosers(
        [this](const QString& start) {
          save_start = start;
          return save_path;
        },
        [this](const QString& start) {
          open_start = start;
          return open_path;
        });
  }

  tuner::ModemSettingsGroup& Group() {
    return *Control<tuner::ModemSettingsGroup>(form.get(), "ModemSettingsBox");
  }
  // Presses the button and keeps every text the progress dialog shows meanwhile; `cancel_at`
  // presses the dialog's "Отмена" once it shows that text and the modem has been sent
  // `once_sent`. The dialog also takes events as it shows the text, before the step has sent
  // anything, so without the second condition a loaded machine could move the press to either
  // side of the step.
  void PressRecordingProgress(const char* button, const QString& cancel_at = {},
                              const QByteArray& once_sent = {}) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* dialog = form->findChild<QProgressDialog*>(QStringLiteral("ModemSettingsProgress"));
      if (!dialog) return;
      if (progress.isEmpty() || progress.last() != dialog->labelText())
        progress << dialog->labelText();
      titles.insert(dialog->windowTitle());
      if (dialog->labelText() == cancel_at && modem->Transcript().contains(once_sent))
        dialog->cancel();
    });
    watch.start(5);
    Click(Control<QToolButton>(&Group(), button));
  }

  QString save_path;
  QString open_path;
  QString save_start;
  QString open_start;
  QStringList progress;
  QSet<QString> titles;  // of the progress dialog, as it showed each text
};

}  // namespace

class TestModemSettingsGroup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    platform::ui::SetApplicationTitle(QStringLiteral("VYRO"));  // as the program sets it
  }

  // Below the tone dialing group, and usable whatever the firmware gating did.
  void Layout() {
    Bench bench({"--firmware", "2200"});
    tuner::ModemSettingsGroup& group = bench.Group();
    QCOMPARE(group.parentWidget()->objectName(), QStringLiteral("TabSheet6"));
    QCOMPARE(group.title(), QStringLiteral("Настройки модема"));
    QCOMPARE(Control<QToolButton>(&group, "SaveSettingsButton")->text(),
             QStringLiteral("Сохранить в файл…"));
    QCOMPARE(Control<QToolButton>(&group, "RestoreSettingsButton")->text(),
             QStringLiteral("Восстановить из файла…"));
    const QRect tone = Control<QWidget>(bench.form.get(), "GroupBox5")->geometry();
    QVERIFY(group.geometry().top() > tone.bottom());
    QVERIFY(!Control<QWidget>(bench.form.get(), "GroupBox1")->isEnabled());  // no firmware known
    QVERIFY(group.isEnabled());
  }

  // The file dialogs start in the documents folder, or in the home folder where there is none:
  // a dialog given a folder that does not exist starts in the current folder instead.
  void StartFolder_data() {
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
  }
  void StartFolder() {
    QFETCH(bool, documents);
    QTemporaryDir home;
    const QString folder = documents ? home.filePath(QStringLiteral("Documents")) : home.path();
    if (documents) QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QByteArray old_home = qgetenv("HOME");
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
      qputenv("HOME", old_home);
      if (old_config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
      else
        qputenv("XDG_CONFIG_HOME", old_config);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    Bench bench;  // both dialogs cancelled: nothing is sent
    bench.Click(Control<QToolButton>(&bench.Group(), "SaveSettingsButton"));
    bench.Click(Control<QToolButton>(&bench.Group(), "RestoreSettingsButton"));
    QCOMPARE(QFileInfo(bench.save_start).path(), folder);
    QCOMPARE(bench.open_start, folder);
    QVERIFY(bench.boxes.boxes.isEmpty());
  }

  // Save: the suggested file in the documents folder, the progress naming each group, the
  // window showing the firmware the run identified, one summary box. Restore from the file as
  // edited: the question about the init string, the groups written and checked, the summary.
  void SavesAndRestores() {
    Bench bench({"--firmware", "2200"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
    QTemporaryDir dir;
    bench.save_path = dir.filePath(QStringLiteral("настройки.txt"));

    bench.PressRecordingProgress("SaveSettingsButton");
    QCOMPARE(QFileInfo(bench.save_start).fileName(),
             QStringLiteral("External_56k_modem_%1.txt")
                 .arg(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(bench.progress,
             (QStringList{"Определение модели модема", "Чтение: Уровень выходного сигнала модема",
                          "Чтение: Скорость тонального набора"}));
    QCOMPARE(bench.titles, QSet<QString>{"VYRO"});
    QCOMPARE(Control<QLabel>(bench.form.get(), "Label17")->text(),
             QStringLiteral("базовая версия 2.200"));
    const QString summary = QStringLiteral(
                                "Сохранение настроек модема\n\n"
                                "Модем: серия KTRV1, микропрограмма 2200\n"
                                "Уровень выходного сигнала модема: сохранена\n"
                                "Скорость тонального набора: сохранена\n"
                                "Строка инициализации: сохранена\n\n"
                                "Настройки сохранены в файл %1")
                                .arg(bench.save_path);
    QCOMPARE(bench.boxes.Messages(), (QStringList{tuner::kUnsupportedFirmwareMessage, summary}));
    QByteArray text = test_support::FileBytes(bench.save_path);
    QVERIFY2(text.contains("\nATS91=10\n") && text.contains("\n; USERINIT=S7=60\n"),
             text.constData());

    text.replace("ATS91=10", "ATS91=15");
    QVERIFY(WriteFile(bench.save_path, text));
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QString());
    // A section the user asked for follows the init string the restore stores.
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    test_support::PutFile(wvdialrc, "[Dialer Ovrelin]\r\nInit9 = ATZ\r\n");
    bench.boxes.boxes.clear();
    bench.boxes.answer_yes = true;
    bench.progress.clear();
    bench.open_path = bench.save_path;
    bench.PressRecordingProgress("RestoreSettingsButton");
    QCOMPARE(bench.boxes.Questions(),
             QStringList{"В файле есть строка инициализации модема:\nS7=60\n\nЗаписать её в "
                         "настройки выбранного модема?"});
    QCOMPARE(bench.progress,
             (QStringList{"Определение модели модема", "Запись: Уровень выходного сигнала модема",
                          "Проверка: Уровень выходного сигнала модема",
                          "Запись: Скорость тонального набора",
                          "Проверка: Скорость тонального набора"}));
    QCOMPARE(bench.boxes.Messages().last(),
             QStringLiteral("Восстановление настроек модема из файла %1\n\n"
                            "Модем: серия KTRV1, микропрограмма 2200\n"
                            "Уровень выходного сигнала модема: восстановлена и проверена\n"
                            "Скорость тонального набора: восстановлена и проверена\n"
                            "Строка инициализации: записана в настройки модема")
                 .arg(bench.save_path));
    QCOMPARE(tuner::ReadUserInit(*tuner::ChosenModemKeyPath()),
             std::optional<QString>(QStringLiteral("S7=60")));
    QVERIFY(test_support::FileBytes(bench.modem->ProfilePath()).contains("\nS91=15\n"));
    QCOMPARE(test_support::FileBytes(wvdialrc), "[Dialer Ovrelin]\r\nInit9 = ATS7=60\r\nModem = " +
                                                    QFile::encodeName(bench.modem->DevicePath()) +
                                                    "\r\nBaud = 115200\r\n");
    QVERIFY(bench.EventLog().endsWith(
        QStringLiteral("Раздел [Dialer Ovrelin] в %1 обновлён").arg(wvdialrc)));
  }

  // "Раздел для wvdial": the section written and shown in one box, with how to dial; a file that
  // cannot take it is left as it was, and the error box says why.
  void WritesTheWvdialSection_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<bool>("written");
    QTest::newRow("no file yet") << QByteArray() << true;
    QTest::newRow("the section twice")
        << QByteArray("[Dialer Ovrelin]\n[Dialer Ovrelin]\n") << false;
  }
  void WritesTheWvdialSection() {
    QFETCH(QByteArray, before);
    QFETCH(bool, written);
    Bench bench({"--firmware", "2200"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    if (!before.isNull()) test_support::PutFile(wvdialrc, before, 0640);
    QToolButton* button = Control<QToolButton>(&bench.Group(), "WvdialSectionButton");
    QCOMPARE(button->text(), QStringLiteral("Раздел для wvdial"));
    QVERIFY(button->geometry().bottom() < bench.Group().contentsRect().bottom());

    bench.Click(button);
    const QByteArray section =
        "[Dialer Ovrelin]\nModem = " + QFile::encodeName(bench.modem->DevicePath()) +
        "\nBaud = 115200\nInit9 = ATS7=60\n";
    if (written) {
      const QString done =
          QStringLiteral("Раздел [Dialer Ovrelin] записан в новый файл %1").arg(wvdialrc);
      QCOMPARE(bench.boxes.Messages(),
               QStringList{done + ":\n\n" + QString::fromUtf8(section) +
                           "\nСоединение: wvdial Ovrelin (телефон, имя и пароль — из раздела "
                           "[Dialer Defaults])"});
      QCOMPARE(test_support::FileBytes(wvdialrc), section);
      QCOMPARE(test_support::FileMode(wvdialrc), 0600);
      QVERIFY(bench.EventLog().endsWith(done));
    } else {
      QCOMPARE(bench.boxes.Errors(),
               QStringList{QStringLiteral("Файл %1 не изменён: раздел [Dialer Ovrelin] "
                                          "встречается дважды, в строках 1 и 2, а wvdial сложил "
                                          "бы их в один; оставьте один из них")
                               .arg(wvdialrc)});
      QCOMPARE(test_support::FileBytes(wvdialrc), before);
      QCOMPARE(test_support::FileMode(wvdialrc), 0640);
    }
    // Nothing was said to the modem.
    QCOMPARE(bench.modem->Transcript(), QByteArray());
  }

  // After a restore every restored group's controls, and the init string box, show what the modem
  // now holds, as after their own reads: a later "Записать" writes that, not what they showed.
  void RestoreShowsWhatTheModemNowHolds() {
    Bench bench({"--firmware", "33a"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QTemporaryDir dir;
    bench.open_path = dir.filePath(QStringLiteral("33a.txt"));
    QVERIFY(WriteFile(bench.open_path,
                      test_settings_files::File(
                          "KTRV2", "33a", test_settings_files::AllGroups() << "; USERINIT=S7=60")));
    QWidget* form = bench.form.get();
    Control<QLineEdit>(form, "Edit1")->setText(QStringLiteral("S0=1"));
    bench.boxes.answer_yes = true;
    bench.Click(Control<QToolButton>(&bench.Group(), "RestoreSettingsButton"));
    QVERIFY2(bench.boxes.Messages().value(0).startsWith(QStringLiteral("Восстановление")) &&
                 !bench.boxes.Messages().value(0).contains(QStringLiteral("не восстановлена")),
             qPrintable(bench.boxes.Messages().join(u'\n')));

    QStringList busy;
    for (const char* edit : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      busy << Control<QLineEdit>(form, edit)->text();
    QCOMPARE(busy, (QStringList{"041", "071", "031", "046", "005"}));
    QCOMPARE(Control<QSlider>(form, "RxSlider1")->value(), 23 - 12);
    QCOMPARE(Control<QLabel>(form, "RxLabel1")->text(), QStringLiteral("-12"));
    QCOMPARE(Control<QSlider>(form, "RxSlider2")->value(), 115 % 16);
    QCOMPARE(Control<QSlider>(form, "RxSlider3")->value(), 115 / 16);
    QVERIFY(Control<platform::ui::CheckList>(form, "CheckListBox1")->Checked(2));  // S216=5
    QVERIFY(Control<platform::ui::CheckList>(form, "CheckListBox2")->Checked(1));  // S218=3
    QStringList speed;
    for (const char* list : {"ComboBox2", "ComboBox9", "ComboBox5", "ComboBox6", "ComboBox3",
                             "ComboBox4", "ComboBox8"})
      speed << Control<QComboBox>(form, list)->currentText();
    QCOMPARE(speed, (QStringList{"V92", "Нет", "300", "48000", "300", "56000", "3200"}));
    QCOMPARE(Control<QSlider>(form, "RxSlider4")->value(), 70);
    QCOMPARE(Control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("S7=60"));
  }

  // Cancelled between groups: no file, and the summary says so.
  void CancelledSave() {
    Bench bench({"--firmware", "2200"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QTemporaryDir dir;
    bench.save_path = dir.filePath(QStringLiteral("x.txt"));
    // Pressed while the first group is read, it stops the run before the second.
    bench.PressRecordingProgress(
        "SaveSettingsButton", QStringLiteral("Чтение: Уровень выходного сигнала модема"), "ATS91?");
    QVERIFY(!QFile::exists(bench.save_path));
    const QString summary = bench.boxes.Messages().last();
    QVERIFY2(summary.contains(QStringLiteral("Уровень выходного сигнала модема: сохранена\n")),
             qPrintable(summary));
    QVERIFY2(summary.endsWith(QStringLiteral("Остановлено: отменено\n\nФайл настроек не записан.")),
             qPrintable(summary));
    QVERIFY(!bench.modem->Transcript().contains("ATS11?"));
  }

  // A place where no settings file can be, and a name that leads to no regular file, are refused
  // in an error box before anything is sent; the FIFO is not opened, which would wait for ever.
  void RefusesAFileThatCannotBeUsed_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");  // in a temporary folder; "fifo" is made a FIFO
    QTest::addColumn<QString>("error");
    QTest::newRow("save onto a FIFO")
        << "SaveSettingsButton"
        << "fifo"
        << "Настройки не сохранены, модему ничего не отправлено:\n"
           "%1: здесь не может быть файла настроек — это канал (FIFO)";
    QTest::newRow("save into a missing folder")
        << "SaveSettingsButton"
        << "нет/x.txt"
        << "Настройки не сохранены, модему ничего не отправлено:\n%1: нет папки %2/нет";
    QTest::newRow("restore from a FIFO") << "RestoreSettingsButton"
                                         << "fifo"
                                         << "Файл настроек %1 не читается: это канал (FIFO)\n"
                                            "Модему ничего не отправлено.";
  }
  void RefusesAFileThatCannotBeUsed() {
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, error);
    Bench bench({"--firmware", "33a"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (file == QLatin1String("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
    bench.save_path = bench.open_path = path;
    bench.Click(Control<QToolButton>(&bench.Group(), button.toLatin1().constData()));
    QCOMPARE(bench.boxes.Errors(), QStringList{error.arg(path, dir.path())});
    QVERIFY(bench.boxes.Messages().isEmpty());
    QTest::qWait(100);
    QCOMPARE(bench.modem->Transcript(), QByteArray());
  }

  // A save that could not read a group the file in place holds leaves that file as it was, and
  // the summary says so.
  void SaveKeepsABetterFile() {
    Bench bench({"--firmware", "2200", "--error-register", "S91"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QTemporaryDir dir;
    bench.save_path = dir.filePath(QStringLiteral("2200.txt"));
    const QByteArray good = test_settings_files::File("KTRV1", "2200", {"ATS91=12", "ATS11=70"});
    QVERIFY(WriteFile(bench.save_path, good));
    bench.Click(Control<QToolButton>(&bench.Group(), "SaveSettingsButton"));
    const QString summary = bench.boxes.Messages().value(1);  // after the gating's
    QVERIFY2(summary.contains(QStringLiteral("Уровень выходного сигнала модема: не сохранена — "
                                             "модем ответил ERROR на ATS91?\n")) &&
                 summary.endsWith(QStringLiteral("Файл %1 не заменён: в нём есть то, что сейчас "
                                                 "не сохранено (Уровень выходного сигнала "
                                                 "модема). Он остался как был.")
                                      .arg(bench.save_path)),
             qPrintable(bench.boxes.Messages().join(u'\n')));
    QCOMPARE(test_support::FileBytes(bench.save_path), good);
  }

  // A bad file is refused in an error box before anything is sent.
  void RefusesABadFile() {
    Bench bench({"--firmware", "33a"});
    QVERIFY2(bench.modem->Started(), bench.modem->ErrorOutput().constData());
    QTemporaryDir dir;
    bench.open_path = dir.filePath(QStringLiteral("bad.txt"));
    QVERIFY(
        WriteFile(bench.open_path, test_settings_files::File("KTRV2", "33a", {"ATS91=12", "ATZ"})));
    bench.Click(Control<QToolButton>(&bench.Group(), "RestoreSettingsButton"));
    QCOMPARE(bench.boxes.Errors(),
             QStringList{QStringLiteral("Файл %1 не подходит, модему ничего не отправлено:\n"
                                        "строка 6: команда «ATZ» не задаёт ни одной группы "
                                        "настроек: из файла она не отправляется")
                             .arg(bench.open_path)});
    QVERIFY(bench.boxes.Messages().isEmpty());
    QTest::qWait(100);
    QCOMPARE(bench.modem->Transcript(), QByteArray());
  }
};

QTEST_MAIN(TestModemSettingsGroup)
#include "test_modem_settings_group.moc"
