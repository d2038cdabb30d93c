#include "tuner/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QScreen>
#include <limits>

#include "platform/shell/shell.h"
#include "platform/ui/guard.h"
#include "product_config.h"
#include "tuner/app/program_icon.h"
#include "tuner/common/form_builder.h"
#include "tuner/firmware/identification.h"
#include "tuner/registers/init_string.h"

namespace tuner {

using platform::ui::Guard;

TForm1::TForm1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Ovrelin v 5.20"));
  setWindowIcon(ProgramIcon());
  // A single fixed border with the system menu and the minimise box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(351, 368);

  PageControl1 = new platform::ui::PageControl(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, 0, 345, 329);
  auto add_tab = [this](const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    PageControl1->addTab(page, caption);
    return page;
  };
  TabSheet1 = add_tab("TabSheet1", QStringLiteral("Главная"));
  TabSheet5 = add_tab("TabSheet5", QStringLiteral("Уровни сигналов"));
  TabSheet2 = add_tab("TabSheet2", QStringLiteral("Регистры +"));
  TabSheet4 = add_tab("TabSheet4", QStringLiteral("Скорость"));
  TabSheet3 = add_tab("TabSheet3", QStringLiteral("Информация"));
  TabSheet6 = add_tab("TabSheet6", QStringLiteral("Дополнительно"));

  BuildMainTab();
  LMDGroupBox1 = new TransmitLevelGroup(TabSheet5);
  LMDGroupBox2 = new LineAdaptationGroup(TabSheet5);
  GroupBox3 = new OptionRegistersGroup(TabSheet2);
  GroupBox4 = new SpeedGroup(TabSheet4);
  BuildInformationTab();
  GroupBox5 = new ToneDialingGroup(TabSheet6);
  PageControl1->setCurrentIndex(0);

  SpeedButton1 =
      form::FlatButton(this, "SpeedButton1", 112, 336, 113, 25, QStringLiteral("Помощь"));
  SpeedButton3 = form::FlatButton(this, "SpeedButton3", 232, 336, 113, 25, QStringLiteral("Выход"));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->hide();

  BuildTray();
  session_ = std::make_unique<CommandSession>(this, Memo1);
  ConnectHandlers();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  platform::ui::RunGuarded([this] { FormCreate(); });
}

void TForm1::BuildMainTab() {
  GroupBox1 = new BusySignalGroup(TabSheet1);
  Label3 = form::Label(TabSheet1, "Label3", 56, 200,
                       QStringLiteral("Строка инициализации выбранного модема:"));
  Edit1 = form::Edit(TabSheet1, "Edit1", 24, 224, 297, 21);
  Edit1->setMaxLength(std::numeric_limits<int>::max());  // the init string has no limit of its own
  SpeedButton18 =
      form::FlatButton(TabSheet1, "SpeedButton18", 32, 256, 81, 22, QStringLiteral("Читать"));
  SpeedButton19 =
      form::FlatButton(TabSheet1, "SpeedButton19", 128, 256, 81, 22, QStringLiteral("Записать"));
  SpeedButton20 =
      form::FlatButton(TabSheet1, "SpeedButton20", 224, 256, 81, 22, QStringLiteral("Очистить"));
}

namespace {

QLabel* CaptionLabel(QWidget* parent, const char* name, int x, int y, const QString& text) {
  QLabel* label = form::Label(parent, name, x, y, text);
  label->setStyleSheet(QStringLiteral("color: red"));
  return label;
}

// A label that shows a web address in navy blue and reports a click on it.
platform::ui::LinkLabel* LinkLabel(QWidget* parent, const char* name, int x, int y,
                                   const QString& address) {
  auto* label = new platform::ui::LinkLabel(address, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(x, y);
  label->adjustSize();
  label->setStyleSheet(QStringLiteral("color: navy"));
  return label;
}

}  // namespace

void TForm1::BuildInformationTab() {
  Label1 = form::Label(TabSheet3, "Label1", 8, 16, QStringLiteral("Ovrelin  v.5.20"));
  Label7 = CaptionLabel(TabSheet3, "Label7", 8, 40, QStringLiteral("Обнаружен модем:"));
  Label15 = form::Label(TabSheet3, "Label15", 120, 40, QStringLiteral("стандартный модем"));
  Label8 = CaptionLabel(TabSheet3, "Label8", 8, 64, QStringLiteral("Серия :"));
  Label16 = form::Label(TabSheet3, "Label16", 48, 64, QStringLiteral("стандартная, Conexant"));
  Label9 = CaptionLabel(TabSheet3, "Label9", 8, 88, QStringLiteral("Версия микропрограммы:"));
  Label17 = form::Label(TabSheet3, "Label17", 144, 88, QStringLiteral("стандартная"));
  // The value labels change with the identified modem: they reach to the tab's edge so that a
  // longer text is not cut off at the width of the form's first text.
  for (QLabel* label : {Label15, Label16, Label17})
    label->resize(335 - label->x(), label->height());
  SpeedButton21 =
      form::FlatButton(TabSheet3, "SpeedButton21", 8, 112, 97, 25, QStringLiteral("Модем"));
  SpeedButton6 = form::FlatButton(TabSheet3, "SpeedButton6", 120, 112, 161, 25,
                                  QStringLiteral("Определить модель модема"));

  GroupBox2 = form::GroupBox(TabSheet3, "GroupBox2", 8, 144, 321, 129, QString());
  Label4 = form::Label(GroupBox2, "Label4", 8, 12, QString::fromUtf8(product::kDeveloperNote));
  Label18 = form::Label(GroupBox2, "Label18", 8, 40, QStringLiteral("Наши координаты:"));
  Label19 = form::Label(GroupBox2, "Label19", 8, 64, QStringLiteral("Сайт бета-тестеров :"));
  Label20 = LinkLabel(GroupBox2, "Label20", 8, 80, QString::fromUtf8(product::kBetaSiteUrl));
  Label21 = form::Label(GroupBox2, "Label21", 8, 100, QStringLiteral("Сайт Zentrik :"));
  Label22 = LinkLabel(GroupBox2, "Label22", 8, 112, QString::fromUtf8(product::kMakerSiteUrl));
  // Every label's text stays within the group box even when an address is long.
  for (QLabel* label :
       {static_cast<QLabel*>(Label4), static_cast<QLabel*>(Label20), static_cast<QLabel*>(Label22)})
    label->setMaximumWidth(305);
}

void TForm1::BuildTray() {
  // No parent: a child of this window would be disabled with it, and the tray's "Выход" must
  // still work while the modem selection dialog holds this window disabled.
  RxPopupMenu1 = new QMenu;
  RxPopupMenu1->setObjectName(QStringLiteral("RxPopupMenu1"));
  N1 = RxPopupMenu1->addAction(QStringLiteral("Развернуть"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = RxPopupMenu1->addAction(QStringLiteral("Выход"));
  N2->setObjectName(QStringLiteral("N2"));
  RxTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
  RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
  RxTrayIcon1->setContextMenu(RxPopupMenu1);
  RxTrayIcon1->show();
}

void TForm1::ConnectHandlers() {
  connect(SpeedButton1, &QToolButton::clicked, this, Guard([this] { SpeedButton1Click(); }));
  connect(SpeedButton3, &QToolButton::clicked, this, Guard([this] { SpeedButton3Click(); }));
  connect(N1, &QAction::triggered, this, Guard([this] { N1Click(); }));
  connect(N2, &QAction::triggered, this, Guard([this] { N2Click(); }));
  connect(SpeedButton21, &QToolButton::clicked, this, Guard([this] { SpeedButton21Click(); }));
  connect(SpeedButton6, &QToolButton::clicked, this, Guard([this] { SpeedButton6Click(); }));
  connect(GroupBox1->LMD3DEffectButton1, &QToolButton::clicked, this,
          Guard([this] { LMD3DEffectButton1Click(); }));
  connect(SpeedButton18, &QToolButton::clicked, this, Guard([this] { Button3Click(Edit1); }));
  connect(SpeedButton19, &QToolButton::clicked, this, Guard([this] { SpeedButton19Click(Edit1); }));
  connect(SpeedButton20, &QToolButton::clicked, this, Guard([this] { SpeedButton20Click(Edit1); }));
  GroupBox1->Attach(*session_, Edit1);
  LMDGroupBox1->Attach(*session_, Edit1);
  LMDGroupBox2->Attach(*session_, Edit1);
  GroupBox3->Attach(*session_, Edit1);
  GroupBox4->Attach(*session_, Edit1);
  GroupBox5->Attach(*session_, Edit1);
  session_->SetParser(request::kIdentification, [this](const QByteArray& buffer) {
    ParseIdentification(buffer,
                        {Label15, Label16, Label17, Gated(), [this] { session_->EndRequest(); }});
  });
  connect(Label20, &platform::ui::LinkLabel::Clicked, this, Guard([this] { Label20Click(); }));
  connect(Label22, &platform::ui::LinkLabel::Clicked, this, Guard([this] { Label22Click(); }));
}

TForm1::~TForm1() {
  delete RxTrayIcon1;
  delete RxPopupMenu1;
}

GatedControls TForm1::Gated() const {
  return {GroupBox1,
          GroupBox3,
          GroupBox3->Button1,
          GroupBox3->SpeedButton2,
          GroupBox3->SpeedButton7,
          TabSheet2,
          LMDGroupBox2,
          LMDGroupBox2->RxSlider2,
          GroupBox4,
          GroupBox3->Label5,
          GroupBox3->CheckListBox1,
          GroupBox3->CheckListBox2};
}

void TForm1::FormCreate() {
  ShowModemInfo(Label15, Label16, Label17);
  ApplyVersionAtSetup(Gated());
}

void TForm1::SpeedButton21Click() {
  if (show_selection_dialog_) show_selection_dialog_();
}

void TForm1::SpeedButton6Click() {
  session_->BeginRequest(request::kIdentification);
  session_->SendCommand("ATE1\r");
  session_->SendCommand("ATI3\r");
}

void TForm1::LMD3DEffectButton1Click() {
  if (open_cadence_editor_) open_cadence_editor_();
}

void TForm1::ClosingSequence() {
  session_->Shutdown();
  close();
}

void TForm1::SpeedButton1Click() { platform::shell::Open(QStringLiteral("vyro520.hlp")); }

void TForm1::SpeedButton3Click() { close(); }

void TForm1::N2Click() { close(); }

void TForm1::N1Click() {
  showNormal();
  activateWindow();
}

void TForm1::Label20Click() { platform::shell::Open(Label20->text()); }

void TForm1::Label22Click() { platform::shell::Open(Label22->text()); }

void TForm1::AppEvents1Minimize() {
  // Only the tray icon leads back: the window and its taskbar entry go away.
  hide();
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Hidden once the state change is over: showMinimized() makes the window visible again after
  // notifying it.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (isMinimized()) platform::ui::RunGuarded([this] { AppEvents1Minimize(); });
        },
        Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The main window is the program: closing it ends the message loop even while the tool
  // windows are visible.
  QCoreApplication::quit();
}

}  // namespace tuner
