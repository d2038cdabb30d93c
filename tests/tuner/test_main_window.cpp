#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/application.h"
#include "platform/ui/check_list.h"
#include "product_config.h"
#include "tests/support/controls.h"
#include "tests/support/html_page.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/firmware_gating.h"
#include "tuner/app/main_window.h"
#include "tuner/app/program_icon.h"
#include "tuner/core/store/settings_store.h"

using test_support::Control;

namespace {

const QString kNtModemKey = QStringLiteral(
    "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000");

// What a control shows as its caption: a label's or button's text, a group box's title, an edit
// box's content.
QString Caption(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  return QString();
}

// The control's own enabled state, apart from that of the boxes and tab around it.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  std::unique_ptr<test_support::RecordingDesktop> desktop_;
  std::unique_ptr<tuner::MainWindow> form_;
  // The current folder while a test runs, holding a help file, which "Помощь" opens.
  std::unique_ptr<QTemporaryDir> folder_;
  QString previous_folder_;

  QString HelpFileOfFolder() const { return folder_->filePath(QStringLiteral("vyro520.hlp")); }

  // The window with every page built and its tray icon placed, as it is once on screen; built
  // before any page is shown, each page takes what the set-up's gating gave it.
  tuner::MainWindow* Form() {
    form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
    form_->BuildAllPages();
    form_->PlaceTrayIcon();
    return form_.get();
  }
  tuner::MainWindow* Shown() {
    Form()->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) return nullptr;
    return form_.get();
  }
  QWidget* FindNamed(const QString& name) { return form_->findChild<QWidget*>(name); }
  platform::ui::PageControl* Pages() {
    return Control<platform::ui::PageControl>(form_.get(), "PageControl1");
  }
  // The maker, series and firmware shown on the information tab.
  QStringList ModemInfoLabels() {
    QStringList texts;
    for (const char* name : {"Label15", "Label16", "Label17"})
      texts << Control<QLabel>(form_.get(), name)->text();
    return texts;
  }
  QSystemTrayIcon* TrayIcon() { return Control<QSystemTrayIcon>(form_.get(), "RxTrayIcon1"); }
  // The tray menu has no parent (see the main window), so it is reached through the icon.
  QAction* TrayAction(const QString& name) {
    return Control<QAction>(TrayIcon()->contextMenu(), name);
  }
  void StoreChoice() {
    tuner::WriteSetting(tuner::kPath, kNtModemKey);
    tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
  }

 private slots:
  void init() {
    hive_ = std::make_unique<test_support::TempHive>();
    desktop_ = std::make_unique<test_support::RecordingDesktop>();
    folder_ = std::make_unique<QTemporaryDir>();
    QFile help(HelpFileOfFolder());
    QVERIFY(help.open(QIODevice::WriteOnly));
    previous_folder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path()));
    platform::ui::SetApplicationTitle(QStringLiteral("VYRO"));
  }
  void cleanup() {
    form_.reset();
    desktop_.reset();
    hive_.reset();
    QDir::setCurrent(previous_folder_);
    folder_.reset();
  }

  // The modem component's result lines go to the hidden event log, which keeps the latest only:
  // a line that repeats CONNECT without end must not fill the memory. Made with its first line
  // while the window is on screen, it stays out of sight.
  void EventLogKeepsTheLatestLines() {
    tuner::MainWindow* f = Shown();
    QVERIFY(f);
    QByteArray lines;
    for (int i = 0; i < tuner::MainWindow::kMaxEventLogLines + 100; ++i)
      lines += "\r\nCONNECT " + QByteArray::number(i) + "\r\n";
    f->Session().Modem().Receive(lines);
    const auto* log = Control<QPlainTextEdit>(f, "Memo1");
    QVERIFY(!log->isVisible());
    QCOMPARE(log->document()->blockCount(), tuner::MainWindow::kMaxEventLogLines);
    QCOMPARE(log->toPlainText().section(QLatin1Char('\n'), -1),
             QStringLiteral("Connect: CONNECT %1").arg(tuner::MainWindow::kMaxEventLogLines + 99));
  }

  void WindowFrame() {
    tuner::MainWindow* f = Form();
    QCOMPARE(f->objectName(), QStringLiteral("Form1"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Ovrelin v 5.20"));
    QCOMPARE(f->size(), QSize(351, 368));
    QCOMPARE(f->minimumSize(), QSize(351, 368));
    QCOMPARE(f->maximumSize(), QSize(351, 368));
    QVERIFY(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!f->windowIcon().isNull());
    // The title bar's sizes for the window; the tray's icon may be drawn larger.
    QCOMPARE(f->windowIcon().availableSizes(), tuner::WindowIcon().availableSizes());
    QCOMPARE(TrayIcon()->icon().availableSizes(), tuner::ProgramIcon().availableSizes());
    QCOMPARE(Pages()->geometry(), QRect(0, 0, 345, 329));
    QCOMPARE(Control<QToolButton>(form_.get(), "SpeedButton1")->geometry(),
             QRect(112, 336, 113, 25));
    QCOMPARE(Control<QToolButton>(form_.get(), "SpeedButton3")->geometry(),
             QRect(232, 336, 113, 25));
    QVERIFY(desktop_->boxes.boxes.isEmpty());
    QCOMPARE(TrayIcon()->contextMenu()->actions(),
             QList<QAction*>({TrayAction("N1"), TrayAction("N2")}));
    QCOMPARE(TrayAction("N1")->text(), QStringLiteral("Развернуть"));
    QCOMPARE(TrayAction("N2")->text(), QStringLiteral("Выход"));
  }

  // The icon is in the tray from the start where there is one, once the window is on screen;
  // without one it is not shown (Qt would wait for an X11 tray, and warn at every start
  // elsewhere), until a minimise finds that a tray has come (MinimiseWithoutTray).
  void TrayIconWhereTrayIs_data() {
    QTest::addColumn<bool>("tray");
    QTest::newRow("a tray") << true;
    QTest::newRow("no tray") << false;
  }
  void TrayIconWhereTrayIs() {
    QFETCH(bool, tray);
    desktop_->tray_available = tray;
    form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();  // the window's work once on screen, queued at its expose
    QCOMPARE(TrayIcon()->isVisible(), tray);
  }

  void Tabs() {
    tuner::MainWindow* f = Shown();
    QVERIFY(f);
    const QStringList names = {"TabSheet1", "TabSheet5", "TabSheet2",
                               "TabSheet4", "TabSheet3", "TabSheet6"};
    const QStringList captions = {"Главная",  "Уровни сигналов", "Регистры +",
                                  "Скорость", "Информация",      "Дополнительно"};
    QCOMPARE(Pages()->count(), 6);
    QCOMPARE(Pages()->currentIndex(), 0);
    const QFontMetrics metrics(Pages()->font());
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(Pages()->widget(i)->objectName(), names[i]);
      QCOMPARE(Pages()->tabText(i), captions[i]);
      const QRect r = Pages()->TabRect(i);
      QVERIFY2(r.width() >= metrics.horizontalAdvance(captions[i]), qPrintable(captions[i]));
      QVERIFY2(r.right() < 345, qPrintable(captions[i]));
    }
    QCOMPARE(Pages()->RowCount(), 2);
  }

  // Every named control on its tab, with its caption and its own enabled state as a first start
  // (empty store) leaves them.
  void ControlsAsCreated_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("tab");
    auto row = [](const char* name, const char* kind, const QString& caption, bool enabled,
                  const char* tab) {
      QTest::newRow(name) << QString::fromLatin1(kind) << caption << enabled
                          << QString::fromLatin1(tab);
    };
    const char* kGroup = "QGroupBox";
    const char* kLabel = "QLabel";
    const char* kFlat = "QToolButton";
    const char* kEdit = "QLineEdit";
    const char* kCombo = "QComboBox";
    const char* kSlider = "platform::ui::Slider";
    const char* kList = "platform::ui::CheckList";
    // "Главная"
    row("GroupBox1", kGroup, "Сигнал \"Линия занята\"", false, "TabSheet1");
    row("Label10", kLabel, "Минимальное время сигнала", true, "TabSheet1");
    row("Label11", kLabel, "Максимальное время сигнала", true, "TabSheet1");
    row("Label12", kLabel, "Минимальное время паузы", true, "TabSheet1");
    row("Label13", kLabel, "Максимальное время паузы", true, "TabSheet1");
    row("Label14", kLabel, "Количество циклов сигнала", true, "TabSheet1");
    for (const char* edit : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      row(edit, kEdit, "", true, "TabSheet1");
    row("SpeedButton4", kFlat, "Считать", true, "TabSheet1");
    row("SpeedButton5", kFlat, "Записать", true, "TabSheet1");
    row("SpeedButton8", kFlat, "В строку", true, "TabSheet1");
    row("LMD3DEffectButton1", "QAbstractButton", "", false, "TabSheet1");
    row("Label3", kLabel, "Строка инициализации выбранного модема:", true, "TabSheet1");
    row("Edit1", kEdit, "", true, "TabSheet1");
    row("SpeedButton18", kFlat, "Читать", true, "TabSheet1");
    row("SpeedButton19", kFlat, "Записать", true, "TabSheet1");
    row("SpeedButton20", kFlat, "Очистить", true, "TabSheet1");
    // "Уровни сигналов"
    row("LMDGroupBox1", kGroup, "Уровень выходного сигнала модема", true, "TabSheet5");
    row("Label2", kLabel, "-20", true, "TabSheet5");
    row("RxLabel1", kLabel, "", true, "TabSheet5");
    row("Label24", kLabel, "-3", true, "TabSheet5");
    row("RxSlider1", kSlider, "", true, "TabSheet5");
    row("SpeedButton12", kFlat, "Считать", true, "TabSheet5");
    row("SpeedButton13", kFlat, "Записать", true, "TabSheet5");
    row("SpeedButton14", kFlat, "В строку", true, "TabSheet5");
    row("LMDGroupBox2", kGroup, "Дополнительно", false, "TabSheet5");
    row("RxLabel2", kLabel, "Уровень агрессивности", true, "TabSheet5");
    row("RxLabel6", kLabel, "-4", true, "TabSheet5");
    row("RxLabel8", kLabel, "0", true, "TabSheet5");
    row("RxLabel7", kLabel, "4", true, "TabSheet5");
    row("RxSlider2", kSlider, "", true, "TabSheet5");
    row("RxLabel3", kLabel, "Детектор помех в линии", true, "TabSheet5");
    row("RxLabel9", kLabel, "-4", true, "TabSheet5");
    row("RxLabel11", kLabel, "0", true, "TabSheet5");
    row("RxLabel10", kLabel, "4", true, "TabSheet5");
    row("RxSlider3", kSlider, "", true, "TabSheet5");
    row("SpeedButton15", kFlat, "Считать", true, "TabSheet5");
    row("SpeedButton16", kFlat, "Записать", true, "TabSheet5");
    row("SpeedButton17", kFlat, "В строку", true, "TabSheet5");
    // "Регистры +": the start-up rule leaves the group and "В строку" their own state.
    row("GroupBox3", kGroup, "Русские регистры", true, "TabSheet2");
    row("CheckListBox1", kList, "", true, "TabSheet2");
    row("Label23", kLabel, "S216", true, "TabSheet2");
    row("Label5", kLabel, "S218", true, "TabSheet2");
    row("Button1", "QPushButton", "Считать", false, "TabSheet2");
    row("SpeedButton2", kFlat, "Записать", false, "TabSheet2");
    row("SpeedButton7", kFlat, "В строку", true, "TabSheet2");
    row("CheckListBox2", kList, "", true, "TabSheet2");
    row("RxLabel5", kLabel, "Информация:", true, "TabSheet2");
    row("RxLabel4", kLabel,
        "Дополнительные\nрегистры введены\nтолько в русские\nверсии микропро-\n"
        "грамм для модемов\nсерии KTRV1, \nKTRV2 и Dashrel@56k",
        true, "TabSheet2");
    // "Скорость"
    row("GroupBox4", kGroup, "Параметры скорости соединения", true, "TabSheet4");
    row("Label6", kLabel, "Выбранный протокол", true, "TabSheet4");
    row("Label25", kLabel, "Автоматический выбор", true, "TabSheet4");
    row("Label26", kLabel, "Минимальная скорость приема", true, "TabSheet4");
    row("Label27", kLabel, "Максимальная скорость приема", true, "TabSheet4");
    row("Label28", kLabel, "Минимальная скорость передачи", true, "TabSheet4");
    row("Label29", kLabel, "Максимальная скорость передачи", true, "TabSheet4");
    row("Label30", kLabel, "Символьная скорость (макс)", true, "TabSheet4");
    for (const char* combo : {"ComboBox2", "ComboBox9", "ComboBox3", "ComboBox4", "ComboBox5",
                              "ComboBox6", "ComboBox8"})
      row(combo, kCombo, "", true, "TabSheet4");
    row("SpeedButton9", kFlat, "Считать", true, "TabSheet4");
    row("SpeedButton10", kFlat, "Записать", true, "TabSheet4");
    row("SpeedButton11", kFlat, "В строку", true, "TabSheet4");
    // "Информация"
    row("Label1", kLabel, "Ovrelin  v.5.20", true, "TabSheet3");
    row("Label7", kLabel, "Обнаружен модем:", true, "TabSheet3");
    row("Label15", kLabel, "стандартный модем", true, "TabSheet3");
    row("Label8", kLabel, "Серия :", true, "TabSheet3");
    row("Label16", kLabel, "стандартная, Conexant", true, "TabSheet3");
    row("Label9", kLabel, "Версия микропрограммы:", true, "TabSheet3");
    row("Label17", kLabel, "стандартная", true, "TabSheet3");
    row("SpeedButton21", kFlat, "Модем", true, "TabSheet3");
    row("SpeedButton6", kFlat, "Определить модель модема", true, "TabSheet3");
    row("GroupBox2", kGroup, "", true, "TabSheet3");
    row("Label4", kLabel, QString::fromUtf8(product::kDeveloperNote), true, "TabSheet3");
    row("Label18", kLabel, "Наши координаты:", true, "TabSheet3");
    row("Label19", kLabel, "Сайт бета-тестеров :", true, "TabSheet3");
    row("Label20", "platform::ui::LinkLabel", QString::fromUtf8(product::kBetaSiteUrl), true,
        "TabSheet3");
    row("Label21", kLabel, "Сайт Zentrik :", true, "TabSheet3");
    row("Label22", "platform::ui::LinkLabel", QString::fromUtf8(product::kMakerSiteUrl), true,
        "TabSheet3");
    // "Дополнительно"
    row("GroupBox5", kGroup, "Скорость тонального набора", true, "TabSheet6");
    row("Label31", kLabel, "0", true, "TabSheet6");
    row("RxLabel12", kLabel, "", true, "TabSheet6");
    row("Label32", kLabel, "100", true, "TabSheet6");
    row("RxSlider4", kSlider, "", true, "TabSheet6");
    row("SpeedButton22", kFlat, "Считать", true, "TabSheet6");
    row("SpeedButton23", kFlat, "Записать", true, "TabSheet6");
    row("SpeedButton24", kFlat, "В строку", true, "TabSheet6");
    // Below the tabs
    row("SpeedButton1", kFlat, "Помощь", true, "");
    row("SpeedButton3", kFlat, "Выход", true, "");
  }
  void ControlsAsCreated() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QString, tab);
    Form();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget*> found = form_->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();
    QVERIFY2(w->inherits(kind.toLatin1()), w->metaObject()->className());
    QCOMPARE(Caption(w), caption);
    QCOMPARE(OwnEnabled(w), enabled);
    if (tab.isEmpty()) {
      QCOMPARE(w->parentWidget(), form_.get());
    } else {
      QWidget* page = Pages()->findChild<QWidget*>(tab);
      QVERIFY(page);
      QVERIFY(page->isAncestorOf(w));
    }
    // Shown on its tab, the control lies within its parent and the window's client area.
    for (int i = 0; i < Pages()->count(); ++i)
      if (Pages()->widget(i)->objectName() == tab) Pages()->setCurrentIndex(i);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(w->isVisible());
    QVERIFY(w->parentWidget()->rect().contains(w->geometry()));
    const QRect in_window(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
    QVERIFY(form_->rect().contains(in_window));
  }

  void Sliders_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("RxSlider1") << 3 << 20 << 13;
    QTest::newRow("RxSlider2") << 1 << 9 << 1;
    QTest::newRow("RxSlider3") << 1 << 9 << 1;
    QTest::newRow("RxSlider4") << 3 << 100 << 13;
  }
  void Sliders() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    Form();
    auto* slider = form_->findChild<platform::ui::Slider*>(QTest::currentDataTag());
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), value);
    QCOMPARE(slider->singleStep(), 1);
  }

  // The speed lists are filled and nothing is selected in any of them.
  void SpeedLists_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("ComboBox2") << 5 << "V32"
                               << "V92";
    QTest::newRow("ComboBox9") << 2 << "Нет"
                               << "Да";
    QTest::newRow("ComboBox3") << 45 << "75"
                               << "56000";
    QTest::newRow("ComboBox4") << 45 << "75"
                               << "56000";
    QTest::newRow("ComboBox5") << 22 << "75"
                               << "33600";
    QTest::newRow("ComboBox6") << 37 << "75"
                               << "48000";
    QTest::newRow("ComboBox8") << 5 << "2400"
                               << "3429";
  }
  void SpeedLists() {
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Form();
    auto* combo = form_->findChild<QComboBox*>(QTest::currentDataTag());
    QVERIFY(combo);
    QCOMPARE(combo->count(), count);
    QCOMPARE(combo->itemText(0), first);
    QCOMPARE(combo->itemText(count - 1), last);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QVERIFY(!combo->isEditable());
  }

  void OptionListsAsCreated() {
    Form();
    QCOMPARE(Control<platform::ui::CheckList>(form_.get(), "CheckListBox1")->Items(),
             QStringList({"Dis. Power Drop", "Dis. 15 dB txlevel", "Dis. offset", "not used",
                          "not used", "Noise Filters", "Noise Filters", "Max speed"}));
    QCOMPARE(Control<platform::ui::CheckList>(form_.get(), "CheckListBox2")->Items(),
             QStringList({"listen renegs", "show renegs", "disabled", "disabled", "disabled",
                          "disabled", "disabled", "disabled"}));
    for (int i = 0; i < 8; ++i) {
      QVERIFY(!Control<platform::ui::CheckList>(form_.get(), "CheckListBox1")->Checked(i));
      QVERIFY(!Control<platform::ui::CheckList>(form_.get(), "CheckListBox2")->Checked(i));
    }
  }

  // The set-up's first decision: without a firmware version the start-up rule holds the
  // firmware-dependent controls; with one, the gating decides.
  void SetupByStore_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("messages");
    const QStringList startup_rule = {"GroupBox1", "SpeedButton2", "Button1", "TabSheet2",
                                      "LMDGroupBox2"};
    const QStringList seven = {"GroupBox1",    "GroupBox3", "Button1",     "SpeedButton2",
                               "SpeedButton7", "TabSheet2", "LMDGroupBox2"};
    QTest::newRow("empty store") << false << "" << startup_rule << 0;
    QTest::newRow("modem chosen, no version") << true << "" << startup_rule << 0;
    QTest::newRow("11b: all enabled") << true << "11b" << QStringList() << 0;
    QTest::newRow("28a: aggressiveness slider off")
        << true << "28a" << QStringList{"RxSlider2"} << 0;
    QTest::newRow("unknown version") << true << "abc" << seven << 0;
    QTest::newRow("2200: speed group too")
        << true << "2200" << (seven + QStringList{"GroupBox4"}) << 1;
  }
  void SetupByStore() {
    QFETCH(bool, chosen);
    QFETCH(QString, version);
    QFETCH(QStringList, disabled);
    QFETCH(int, messages);
    if (chosen) StoreChoice();
    if (!version.isEmpty()) tuner::WriteSetting(tuner::kVersion, version);
    Form();
    for (const char* name :
         {"GroupBox1", "GroupBox3", "Button1", "SpeedButton2", "SpeedButton7", "TabSheet2",
          "LMDGroupBox2", "RxSlider2", "GroupBox4", "LMDGroupBox1", "GroupBox5", "TabSheet1",
          "TabSheet5", "TabSheet4", "TabSheet3", "TabSheet6", "SpeedButton18", "SpeedButton21"}) {
      QWidget* w = FindNamed(QString::fromLatin1(name));
      QVERIFY2(w, name);
      QVERIFY2(OwnEnabled(w) != disabled.contains(QString::fromLatin1(name)), name);
    }
    QCOMPARE(desktop_->boxes.Messages(),
             QStringList(messages, "данная версия микропрограммы не поддерживается"));
    QVERIFY(desktop_->boxes.Errors().isEmpty());
    QCOMPARE(form_->isEnabled(), true);
  }

  // The first page comes with the window; the others once it is on screen, no tab chosen.
  void PagesBuiltOnceOnScreen() {
    form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
    QVERIFY(FindNamed(QStringLiteral("GroupBox1")));
    for (const char* later : {"LMDGroupBox1", "GroupBox3", "GroupBox4", "Label15", "GroupBox5"})
      QVERIFY2(!FindNamed(QString::fromLatin1(later)), later);
    form_->show();
    for (const char* later : {"LMDGroupBox1", "GroupBox3", "GroupBox4", "Label15", "GroupBox5"})
      QTRY_VERIFY2(FindNamed(QString::fromLatin1(later)), later);
    QCOMPARE(Pages()->currentIndex(), 0);
  }

  // A page built after the gating ran, at start or after an identification, ends as it would
  // be had it been built before: each control as the gating left it last, the others as
  // created, and an unsupported firmware's message as often.
  void LateBuiltPagesGatedAsEarlyOnes_data() {
    QTest::addColumn<QStringList>("versions");  // stored at start, then identified in turn
    QTest::newRow("no version") << QStringList{""};
    QTest::newRow("11b") << QStringList{"11b"};
    QTest::newRow("28a") << QStringList{"28a"};
    QTest::newRow("or1") << QStringList{"or1"};
    QTest::newRow("13ab") << QStringList{"13ab"};
    QTest::newRow("unknown") << QStringList{"abc"};
    QTest::newRow("2200") << QStringList{"2200"};
    QTest::newRow("28a, then 11b") << QStringList{"28a", "11b"};
    QTest::newRow("or1, then 29a") << QStringList{"or1", "29a"};
    QTest::newRow("2200, then or1") << QStringList{"2200", "or1"};
    QTest::newRow("none, then 33a") << QStringList{"", "33a"};
  }
  void LateBuiltPagesGatedAsEarlyOnes() {
    QFETCH(QStringList, versions);
    StoreChoice();
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV2"));
    QStringList seen[2];
    for (const bool built_late : {false, true}) {
      tuner::WriteSetting(tuner::kVersion, versions.first());
      desktop_->boxes.boxes.clear();
      form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
      if (!built_late) form_->BuildAllPages();
      for (const QString& version : versions.mid(1)) {
        tuner::WriteSetting(tuner::kVersion, version);
        tuner::ApplyFirmwareGating(form_->Gated());
      }
      if (built_late) form_->BuildAllPages();
      QStringList& state = seen[built_late];
      for (const char* name : {"GroupBox1", "GroupBox3", "Button1", "SpeedButton2", "SpeedButton7",
                               "TabSheet2", "LMDGroupBox2", "RxSlider2", "GroupBox4"})
        state << QStringLiteral("%1 %2").arg(name).arg(OwnEnabled(FindNamed(name)));
      state << Control<QLabel>(form_.get(), "Label5")->text();
      for (const char* name : {"CheckListBox1", "CheckListBox2"})
        state << Control<platform::ui::CheckList>(form_.get(), name)->Items();
      state << ModemInfoLabels();
      state << desktop_->boxes.Messages();
    }
    QCOMPARE(seen[true], seen[false]);
  }

  // The information tab shows what the set-up read, not what the store holds when the page is
  // built later.
  void LateInformationPageShowsWhatTheSetupRead() {
    StoreChoice();
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV2"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("33a"));
    Form();
    const QStringList early = ModemInfoLabels();
    form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
    tuner::DeleteSetting(tuner::kModem);
    tuner::DeleteSetting(tuner::kVersion);
    form_->BuildAllPages();
    QCOMPARE(ModemInfoLabels(), early);
    QVERIFY(early.first() != QStringLiteral("стандартный модем"));
  }

  // Tab goes round the same controls in the same order on a page built when its tab was chosen
  // as on one built with the window: the page's, the tabs, then the buttons below them. (A late
  // page's controls join the window's focus chain at its end, which is where the current page's
  // controls sit in the ring: after the buttons, before the tabs.)
  void FocusOrderOfALateBuiltPage_data() {
    QTest::addColumn<int>("tab");
    for (int tab = 1; tab < 6; ++tab) QTest::addRow("tab %d", tab + 1) << tab;
  }
  void FocusOrderOfALateBuiltPage() {
    QFETCH(int, tab);
    StoreChoice();
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    QStringList cycles[2];
    for (const bool built_late : {false, true}) {
      form_ = std::make_unique<tuner::MainWindow>(desktop_->Services());
      if (!built_late) form_->BuildAllPages();
      Pages()->setCurrentIndex(tab);
      form_->show();
      form_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
      QWidget* start = Control(form_.get(), "SpeedButton3");
      start->setFocus();
      QStringList& cycle = cycles[built_late];
      for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        cycle << QApplication::focusWidget()->objectName();
        if (QApplication::focusWidget() == start) break;
      }
      QCOMPARE(cycle.last(), start->objectName());
    }
    QCOMPARE(cycles[true], cycles[false]);
  }

  // The six tabs as a user without a mouse meets them: Ctrl+Tab from the init string box goes
  // to the next tab, and accessibility lists them by caption and selects one by its action.
  void TabsByKeyboardAndAccessibility() {
    QVERIFY(Shown());
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* edit = Control<QLineEdit>(form_.get(), "Edit1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Pages()->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(Pages()->currentIndex(), 0);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QList<QAccessibleInterface*> tabs;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
      if (node->role() == QAccessible::PageTab) tabs << node;
      for (int i = 0; i < node->childCount(); ++i) collect(node->child(i));
    };
    collect(window);
    QStringList captions;
    for (QAccessibleInterface* tab : tabs) captions << tab->text(QAccessible::Name);
    QCOMPARE(captions, QStringList({"Главная", "Уровни сигналов", "Регистры +", "Скорость",
                                    "Информация", "Дополнительно"}));
    tabs[4]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(Control<QWidget>(form_.get(), "TabSheet3")->isVisible());
  }

  // With a tray, minimising hides the window (only the tray leads back); "Развернуть" brings it
  // back on the tab it was left on.
  void MinimiseAndRestore() {
    desktop_->tray_available = true;
    QVERIFY(Shown());
    Pages()->setCurrentIndex(3);
    form_->showMinimized();
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(TrayIcon()->isVisible());
    TrayAction("N1")->trigger();
    QTRY_VERIFY(form_->isVisible());
    QVERIFY(!form_->isMinimized());
    QCOMPARE(Pages()->currentIndex(), 3);
    QVERIFY(Control<QWidget>(form_.get(), "TabSheet4")->isVisible());
  }

  // Without a tray nothing would lead back to a hidden window: it minimises as any window does,
  // and stays in the taskbar. A tray that appears later brings the tray behaviour back.
  void MinimiseWithoutTray() {
    desktop_->tray_available = false;
    QVERIFY(Shown());
    form_->showMinimized();
    QTRY_VERIFY(form_->isMinimized());
    // The hiding would come as a queued call after the state change: let it run.
    QCoreApplication::processEvents();
    QVERIFY(form_->isVisible());
    QVERIFY(form_->isMinimized());
    form_->showNormal();
    QTRY_VERIFY(!form_->isMinimized());

    desktop_->tray_available = true;
    form_->showMinimized();
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(TrayIcon()->isVisible());
    TrayAction("N1")->trigger();
    QTRY_VERIFY(form_->isVisible());
    QVERIFY(!form_->isMinimized());
  }

  // Help and the two addresses go to the shell, nothing else.
  void ShellRequests_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("target");
    QTest::newRow("help") << "SpeedButton1" << 0 << QString();  // the folder's help file
    QTest::newRow("beta-testers' site") << "Label20" << 4 << product::kBetaSiteUrl;
    QTest::newRow("maker's site") << "Label22" << 4 << product::kMakerSiteUrl;
  }
  void ShellRequests() {
    QFETCH(QString, control);
    QFETCH(int, tab);
    QFETCH(QString, target);
    if (target.isEmpty()) target = HelpFileOfFolder();
    QVERIFY(Shown());
    Pages()->setCurrentIndex(tab);
    QWidget* w = FindNamed(control);
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCOMPARE(desktop_->opener.opened, QStringList{target});
    QVERIFY(desktop_->boxes.boxes.isEmpty());
  }

  // Without a help file in the current folder, "Помощь" opens the guide beside the program: this
  // test, like dial, runs one folder below the build's top, where the build put the guide.
  void HelpWithoutHelpFileOpensTheGuide() {
    QVERIFY(QFile::remove(HelpFileOfFolder()));
    QVERIFY(Shown());
    QTest::mouseClick(Control<QToolButton>(form_.get(), "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(desktop_->opener.opened.size(), 1);
    const QString guide = desktop_->opener.opened[0];
    QVERIFY2(QFileInfo(guide).isFile(), qPrintable(guide));
    QVERIFY(test_support::HtmlTitle(guide).contains(QStringLiteral("Ovrelin")));
    QVERIFY(desktop_->boxes.boxes.isEmpty());
  }

  // Enter presses the focused button, a flat tool button included; the window has no default
  // button, so Enter elsewhere presses nothing.
  void EnterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("opens_help");
    QTest::newRow("help") << "SpeedButton1" << true;
    QTest::newRow("the init string box") << "Edit1" << false;
  }
  void EnterPressesTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(bool, opens_help);
    const QStringList opened = opens_help ? QStringList{HelpFileOfFolder()} : QStringList();
    QVERIFY(Shown());
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QWidget* target = FindNamed(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(desktop_->opener.opened, opened);
    QVERIFY(form_->isVisible());
  }

  void ExitClosesWindow() {
    QVERIFY(Shown());
    QTest::mouseClick(Control<QToolButton>(form_.get(), "SpeedButton3"), Qt::LeftButton);
    QTRY_VERIFY(!form_->isVisible());
  }

  // An error thrown by a handler reaches the error box with the application title as caption;
  // the window then goes on working.
  void HandlerErrorReachesErrorBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QString>("error");  // empty: a message that names the hive file
    QTest::newRow("unreadable hive, Читать")
        << "SpeedButton18" << QByteArray("not a hive\n[") << QString();
    QTest::newRow("path not a string, Записать")
        << "SpeedButton19"
        << QByteArray(
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"path\"=dword:00000001\n"
               "\"port\"=\"1\"\n")
        << "Invalid data type for 'path'";
    QTest::newRow("port not a string, identify")
        << "SpeedButton6"
        << QByteArray(
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"path\"=\"x\"\n"
               "\"port\"=hex:31\n")
        << "Invalid data type for 'port'";
  }
  void HandlerErrorReachesErrorBox() {
    QFETCH(QString, button);
    QFETCH(QByteArray, hive);
    QFETCH(QString, error);
    StoreChoice();
    QVERIFY(Shown());
    Control<QLineEdit>(form_.get(), "Edit1")->setText(QStringLiteral("ATS7=60"));
    hive_->Write(hive);
    const int tab = button == QStringLiteral("SpeedButton6") ? 4 : 0;
    Pages()->setCurrentIndex(tab);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(FindNamed(button)), Qt::LeftButton);
    QCOMPARE(desktop_->boxes.boxes.size(), 1);
    QCOMPARE(desktop_->boxes.boxes[0].kind, test_support::RecordingBoxes::Kind::kError);
    QCOMPARE(desktop_->boxes.boxes[0].caption, QStringLiteral("VYRO"));
    if (error.isEmpty())
      QVERIFY2(desktop_->boxes.boxes[0].text.contains(hive_->Path()),
               qPrintable(desktop_->boxes.boxes[0].text));
    else
      QCOMPARE(desktop_->boxes.boxes[0].text, error);
    QCOMPARE(hive_->Read(), hive);  // a store it could not read is left as it was
    QCOMPARE(Control<QLineEdit>(form_.get(), "Edit1")->text(), QStringLiteral("ATS7=60"));

    // Still usable.
    QVERIFY(form_->isVisible() && form_->isEnabled());
    Pages()->setCurrentIndex(0);
    QTest::mouseClick(Control<QToolButton>(form_.get(), "SpeedButton20"), Qt::LeftButton);
    QCOMPARE(Control<QLineEdit>(form_.get(), "Edit1")->text(), QString());
    QTest::mouseClick(Control<QToolButton>(form_.get(), "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(desktop_->opener.opened, QStringList{HelpFileOfFolder()});
  }
};

// The application object is the program's own, so that fonts and the last net are as in `dial`.
int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestMainWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
