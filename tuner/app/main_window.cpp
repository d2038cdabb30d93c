#include "tuner/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <limits>

#include "platform/shell/shell.h"
#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/on_screen.h"
#include "platform/ui/text_colour.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_keys.h"
#include "platform/ui/window_restore.h"
#include "product_config.h"
#include "tuner/app/help_file.h"
#include "tuner/app/identification.h"
#include "tuner/app/program_icon.h"
#include "tuner/core/firmware/identification_table.h"
#include "tuner/registers/init_string.h"

namespace tuner {

namespace form = platform::ui::form;

using platform::ui::Guard;

MainWindow::MainWindow(const platform::ui::Desktop& desktop, bool store_readable,
                       platform::devices::PortScan scan)
    : store_readable_(store_readable),
      desktop_(desktop),
      deferred_boxes_(desktop.boxes),
      dialer_sync_(desktop.boxes, std::move(scan),
                   [this](const QString& line) { LogEvent(line); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Ovrelin v %1").arg(QLatin1String(product::kVersion)));
  // Set here, before any control, and not only for the application: a desktop's font replaces
  // the application's after start.
  setFont(platform::ui::FormFont());
  platform::ui::SetAccessibleRole(this, QAccessible::Window);
  setWindowIcon(WindowIcon());
  // A single fixed border with the system menu and the minimise box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(platform::ui::Scaled(QSize(351, 368)));

  pages_ = new platform::ui::PageControl(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  pages_->setGeometry(platform::ui::Scaled(QRect(0, 0, 345, 329)));
  auto add_tab = [this](QWidget* page, const char* name, const QString& caption) {
    page->setObjectName(QString::fromLatin1(name));
    pages_->addTab(page, caption);
  };
  // The first tab is current at start: its page is built before the window is shown, the
  // others once it is on screen (or when their tab is chosen before that).
  auto add_lazy_tab = [&add_tab](const char* name, const QString& caption,
                                 std::function<void()> build) {
    auto* page = new platform::ui::LazyPage(std::move(build));
    add_tab(page, name, caption);
    return page;
  };
  main_tab_ = new QWidget;
  add_tab(main_tab_, "TabSheet1", QStringLiteral("Главная"));
  levels_tab_ =
      add_lazy_tab("TabSheet5", QStringLiteral("Уровни сигналов"), [this] { BuildLevelsTab(); });
  registers_tab_ =
      add_lazy_tab("TabSheet2", QStringLiteral("Регистры +"), [this] { BuildRegistersTab(); });
  speed_tab_ = add_lazy_tab("TabSheet4", QStringLiteral("Скорость"), [this] { BuildSpeedTab(); });
  information_tab_ =
      add_lazy_tab("TabSheet3", QStringLiteral("Информация"), [this] { BuildInformationTab(); });
  extra_tab_ =
      add_lazy_tab("TabSheet6", QStringLiteral("Дополнительно"), [this] { BuildExtraTab(); });

  BuildMainTab();
  pages_->setCurrentIndex(0);

  help_button_ =
      form::FlatButton(this, "SpeedButton1", 112, 336, 113, 25, QStringLiteral("Помощь"));
  exit_button_ = form::FlatButton(this, "SpeedButton3", 232, 336, 113, 25, QStringLiteral("Выход"));

  BuildTrayMenu();
  session_ = std::make_unique<CommandSession>(static_cast<SessionObserver&>(*this));
  ConnectHandlers();
  platform::ui::PressButtonsOnEnter(this);

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  platform::ui::RunGuarded(desktop_.boxes, [this] { SetUpFromSettings(); });
}

void MainWindow::BuildMainTab() {
  busy_signal_group_ = new BusySignalGroup(main_tab_, desktop_.boxes);
  init_string_caption_ = form::Label(main_tab_, "Label3", 56, 200,
                                     QStringLiteral("Строка инициализации выбранного модема:"));
  init_string_edit_ = form::Edit(main_tab_, "Edit1", 24, 224, 297, 21);
  // The init string has no limit of its own.
  init_string_edit_->setMaxLength(std::numeric_limits<int>::max());
  init_string_caption_->setBuddy(init_string_edit_);
  read_init_string_button_ =
      form::FlatButton(main_tab_, "SpeedButton18", 32, 256, 81, 22, QStringLiteral("Читать"));
  write_init_string_button_ =
      form::FlatButton(main_tab_, "SpeedButton19", 128, 256, 81, 22, QStringLiteral("Записать"));
  clear_init_string_button_ =
      form::FlatButton(main_tab_, "SpeedButton20", 224, 256, 81, 22, QStringLiteral("Очистить"));
}

void MainWindow::BuildLevelsTab() {
  transmit_level_group_ =
      new SliderRegisterGroup(TransmitLevelLayout(), levels_tab_, desktop_.boxes);
  line_adaptation_group_ = new LineAdaptationGroup(levels_tab_, desktop_.boxes);
  transmit_level_group_->Attach(*session_, init_string_edit_);
  line_adaptation_group_->Attach(*session_, init_string_edit_);
  CatchUp(levels_tab_);
}

void MainWindow::BuildRegistersTab() {
  option_registers_group_ = new OptionRegistersGroup(registers_tab_, desktop_.boxes);
  option_registers_group_->Attach(*session_, init_string_edit_);
  CatchUp(registers_tab_);
}

void MainWindow::BuildSpeedTab() {
  speed_group_ = new SpeedGroup(speed_tab_, desktop_.boxes);
  speed_group_->Attach(*session_, init_string_edit_);
  CatchUp(speed_tab_);
}

void MainWindow::BuildExtraTab() {
  tone_dialing_group_ = new SliderRegisterGroup(ToneDialingLayout(), extra_tab_, desktop_.boxes);
  modem_settings_group_ = new ModemSettingsGroup(extra_tab_, desktop_.boxes);
  tone_dialing_group_->Attach(*session_, init_string_edit_);
  modem_settings_group_->Attach(
      *session_, init_string_edit_,
      [this] {
        ShowStoredModemInfo();
        ApplyFirmwareGating(Gated());
      },
      dialer_sync_);
  CatchUp(extra_tab_);
}

void MainWindow::CatchUp(QWidget* page) {
  ApplyGatingRecord(gating_record_, GatedWithin(Gated(), page));
}

void MainWindow::BuildAllPages() {
  for (platform::ui::LazyPage* page :
       {levels_tab_, registers_tab_, speed_tab_, information_tab_, extra_tab_})
    page->Build();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_before_) return;
  shown_before_ = true;
  // Off the way to the window, once it is on screen: the pages nobody has looked at yet, and the
  // tray icon, as asking the desktop for its tray takes round trips to the session bus and the
  // display server.
  platform::ui::WhenOnScreen({this}, this, [this] {
    BuildAllPages();
    PlaceTrayIcon();
  });
}

namespace {

// A red caption, as red as the colour scheme's background leaves readable.
QLabel* CaptionLabel(QWidget* parent, const char* name, int x, int y, const QString& text) {
  QLabel* label = form::Label(parent, name, x, y, text);
  platform::ui::SetReadableTextColour(label, Qt::red);
  return label;
}

// A label that shows a web address in the colour scheme's link colour (the form's navy blue
// vanishes on a dark scheme) and reports a click on it.
platform::ui::LinkLabel* LinkLabel(QWidget* parent, const char* name, int x, int y,
                                   const QString& address) {
  auto* label = new platform::ui::LinkLabel(address, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(platform::ui::Scaled(QPoint(x, y)));
  platform::ui::SizeToText(label);
  platform::ui::SetReadableLinkColour(label);
  return label;
}

}  // namespace

void MainWindow::BuildInformationTab() {
  version_label_ =
      form::Label(information_tab_, "Label1", 8, 16,
                  QStringLiteral("Ovrelin  v.%1").arg(QLatin1String(product::kVersion)));
  modem_caption_ =
      CaptionLabel(information_tab_, "Label7", 8, 40, QStringLiteral("Обнаружен модем:"));
  modem_label_ =
      form::Label(information_tab_, "Label15", 120, 40, QStringLiteral("стандартный модем"));
  series_caption_ = CaptionLabel(information_tab_, "Label8", 8, 64, QStringLiteral("Серия :"));
  series_label_ =
      form::Label(information_tab_, "Label16", 48, 64, QStringLiteral("стандартная, Conexant"));
  firmware_caption_ =
      CaptionLabel(information_tab_, "Label9", 8, 88, QStringLiteral("Версия микропрограммы:"));
  firmware_label_ =
      form::Label(information_tab_, "Label17", 144, 88, QStringLiteral("стандартная"));
  // The value labels change with the identified modem: they reach to the tab's edge so that a
  // longer text is not cut off at the width of the form's first text.
  for (QLabel* label : {modem_label_, series_label_, firmware_label_})
    label->setMinimumWidth(platform::ui::Scaled(335) - label->x());
  modem_button_ =
      form::FlatButton(information_tab_, "SpeedButton21", 8, 112, 97, 25, QStringLiteral("Модем"));
  identify_button_ = form::FlatButton(information_tab_, "SpeedButton6", 120, 112, 161, 25,
                                      QStringLiteral("Определить модель модема"));

  contacts_group_ = form::GroupBox(information_tab_, "GroupBox2", 8, 144, 321, 129, QString());
  developer_note_label_ =
      form::Label(contacts_group_, "Label4", 8, 12, QString::fromUtf8(product::kDeveloperNote));
  contacts_caption_ =
      form::Label(contacts_group_, "Label18", 8, 40, QStringLiteral("Наши координаты:"));
  beta_site_caption_ =
      form::Label(contacts_group_, "Label19", 8, 64, QStringLiteral("Сайт бета-тестеров :"));
  beta_site_link_ =
      LinkLabel(contacts_group_, "Label20", 8, 80, QString::fromUtf8(product::kBetaSiteUrl));
  // 16 pixels above its link, as the beta-testers' pair: at 100 the link ran into it.
  maker_site_caption_ =
      form::Label(contacts_group_, "Label21", 8, 96, QStringLiteral("Сайт Zentrik :"));
  maker_site_link_ =
      LinkLabel(contacts_group_, "Label22", 8, 112, QString::fromUtf8(product::kMakerSiteUrl));
  // Every label's text stays within the group box even when an address is long.
  for (QLabel* label :
       {static_cast<QLabel*>(developer_note_label_), static_cast<QLabel*>(beta_site_link_),
        static_cast<QLabel*>(maker_site_link_)})
    label->setMaximumWidth(platform::ui::Scaled(305));

  connect(modem_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnModemClicked(); }));
  connect(identify_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnIdentifyClicked(); }));
  connect(beta_site_link_, &platform::ui::LinkLabel::Clicked, this,
          Guard(desktop_.boxes, [this] { OnBetaSiteClicked(); }));
  connect(maker_site_link_, &platform::ui::LinkLabel::Clicked, this,
          Guard(desktop_.boxes, [this] { OnMakerSiteClicked(); }));
  ShowKeptModemInfo();
}

void MainWindow::BuildTrayMenu() {
  // No parent: a child of this window would be disabled with it, and the tray's "Выход" must
  // still work while the modem selection dialog holds this window disabled.
  tray_menu_ = new QMenu;
  tray_menu_->setObjectName(QStringLiteral("RxPopupMenu1"));
  restore_action_ = tray_menu_->addAction(QStringLiteral("Развернуть"));
  restore_action_->setObjectName(QStringLiteral("N1"));
  exit_action_ = tray_menu_->addAction(QStringLiteral("Выход"));
  exit_action_->setObjectName(QStringLiteral("N2"));
}

QSystemTrayIcon* MainWindow::TrayIcon() {
  // Made when first wanted: Qt asks the session bus for the desktop's tray as it makes one.
  if (!tray_icon_) {
    // Every size, as a tray may draw the icon larger than a title bar does.
    tray_icon_ = new QSystemTrayIcon(ProgramIcon(), this);
    tray_icon_->setObjectName(QStringLiteral("RxTrayIcon1"));
    tray_icon_->setContextMenu(tray_menu_);
  }
  return tray_icon_;
}

void MainWindow::PlaceTrayIcon() {
  // Shown only where there is a tray, here or at a minimise (OnMinimized). Without one, Qt's
  // icon would only wait for an X11 tray, and elsewhere warn at every start that it cannot.
  QSystemTrayIcon* icon = TrayIcon();
  if (desktop_.tray_available()) icon->show();
}

void MainWindow::ConnectHandlers() {
  connect(help_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnHelpClicked(); }));
  connect(exit_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnExitClicked(); }));
  connect(restore_action_, &QAction::triggered, this,
          Guard(desktop_.boxes, [this] { OnRestoreFromTray(); }));
  connect(exit_action_, &QAction::triggered, this,
          Guard(desktop_.boxes, [this] { OnExitFromTray(); }));
  connect(busy_signal_group_->CadenceEditorButton(), &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { OnCadenceEditorClicked(); }));
  connect(read_init_string_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { ReadInitString(init_string_edit_, desktop_.boxes); }));
  connect(write_init_string_button_, &QToolButton::clicked, this, Guard(desktop_.boxes, [this] {
            if (WriteInitString(init_string_edit_, desktop_.boxes)) dialer_sync_.KeepInStep();
          }));
  connect(clear_init_string_button_, &QToolButton::clicked, this,
          Guard(desktop_.boxes, [this] { ClearInitString(init_string_edit_); }));
  busy_signal_group_->Attach(*session_, init_string_edit_);
  // The groups of the other pages are attached as their pages are built.
  session_->SetParser(kIdentificationRead, [this](const QByteArray& buffer) {
    ParseIdentification(
        buffer, {[this] { ShowStoredModemInfo(); }, Gated(), [this] { session_->EndRequest(); }});
  });
}

MainWindow::~MainWindow() {
  delete tray_icon_;
  delete tray_menu_;
}

GatedControls MainWindow::Gated() {
  return {busy_signal_group_,
          option_registers_group_,
          option_registers_group_ ? option_registers_group_->ReadButton() : nullptr,
          option_registers_group_ ? option_registers_group_->WriteButton() : nullptr,
          option_registers_group_ ? option_registers_group_->AppendButton() : nullptr,
          registers_tab_,
          line_adaptation_group_,
          line_adaptation_group_ ? line_adaptation_group_->AggressivenessSlider() : nullptr,
          speed_group_,
          option_registers_group_ ? option_registers_group_->SecondRegisterLabel() : nullptr,
          option_registers_group_ ? option_registers_group_->FirstBits() : nullptr,
          option_registers_group_ ? option_registers_group_->SecondBits() : nullptr,
          desktop_.boxes,
          &gating_record_};
}

void MainWindow::ShowStoredModemInfo() {
  if (std::optional<ModemInfo> info = StoredModemInfo()) modem_info_ = std::move(info);
  ShowKeptModemInfo();
}

void MainWindow::ShowKeptModemInfo() {
  if (!modem_info_ || !modem_label_) return;
  ShowModemInfo(*modem_info_, modem_label_, series_label_, firmware_label_);
}

void MainWindow::LogEvent(const QString& line) {
  if (!event_log_) {
    event_log_ = new QPlainTextEdit(this);
    event_log_->setObjectName(QStringLiteral("Memo1"));
    event_log_->setReadOnly(true);
    event_log_->setMaximumBlockCount(kMaxEventLogLines);
    event_log_->hide();
  }
  event_log_->appendPlainText(line);
}

void MainWindow::OnResultLine(const QString& line) { LogEvent(line); }

void MainWindow::OnNoModemStored() {
  setVisible(false);
  // Without a tray nothing would lead back to the hidden window: it returns once the operation,
  // and the box it may end in, is over, as a minimised window stays reachable without a tray.
  if (!desktop_.tray_available())
    QMetaObject::invokeMethod(
        this, [this] { ShowAfterBoxes(); }, Qt::QueuedConnection);
}

void MainWindow::ShowAfterBoxes() {
  if (QWidget* box = QApplication::activeModalWidget()) {
    connect(
        box, &QObject::destroyed, this, [this] { ShowAfterBoxes(); }, Qt::QueuedConnection);
    return;
  }
  show();
}

void MainWindow::OnTraceFailed(const QString& message) { deferred_boxes_.ShowErrorLater(message); }

void MainWindow::OnEventError(const QString& message) { deferred_boxes_.ShowErrorLater(message); }

void MainWindow::SetUpFromSettings() {
  if (!store_readable_) {
    ApplyStartupRule(Gated());
    return;
  }
  ShowStoredModemInfo();
  ApplyVersionAtSetup(Gated());
}

void MainWindow::OnModemClicked() {
  if (show_selection_dialog_) show_selection_dialog_();
}

void MainWindow::OnIdentifyClicked() { session_->BeginRead(kIdentificationRead.kind, {"ATI3"}); }

void MainWindow::OnCadenceEditorClicked() {
  if (open_cadence_editor_) open_cadence_editor_();
}

void MainWindow::ClosingSequence() {
  session_->Shutdown();
  close();
}

void MainWindow::OnHelpClicked() {
  const QString file = HelpFile(QDir::currentPath(), QCoreApplication::applicationDirPath());
  if (!file.isEmpty()) desktop_.opener.Open(file, {});
}

void MainWindow::OnExitClicked() { close(); }

void MainWindow::OnExitFromTray() { close(); }

void MainWindow::OnRestoreFromTray() { platform::ui::BringBack(this); }

void MainWindow::OnBetaSiteClicked() {
  platform::shell::Open(desktop_.opener, beta_site_link_->text());
}

void MainWindow::OnMakerSiteClicked() {
  platform::shell::Open(desktop_.opener, maker_site_link_->text());
}

void MainWindow::OnMinimized() {
  // Only the tray icon leads back: the window and its taskbar entry go away. Without a tray
  // (asked at every minimise, as one can come and go) it stays an ordinary minimised window.
  if (desktop_.tray_available()) {
    TrayIcon()->show();
    hide();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Hidden once the state change is over: showMinimized() makes the window visible again after
  // notifying it.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (isMinimized()) platform::ui::RunGuarded(desktop_.boxes, [this] { OnMinimized(); });
        },
        Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The main window is the program: closing it ends the message loop even while the tool
  // windows are visible.
  QCoreApplication::quit();
}

}  // namespace tuner
