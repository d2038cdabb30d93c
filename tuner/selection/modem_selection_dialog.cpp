#include "tuner/selection/modem_selection_dialog.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <exception>

#include "platform/registry/registry.h"
#include "platform/sysinfo/sysinfo.h"
#include "platform/ui/accessible_role.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/on_screen.h"
#include "platform/ui/window_keys.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/modems/port_tool_tips.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/selection/modem_search_offer.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

using platform::registry::Access;
using platform::registry::Key;

QStringList PortLines() {
  QStringList lines;
  for (int n = 1; n <= 18; ++n) lines << QStringLiteral("COM%1").arg(n);
  return lines;
}

// Position in a list as stored: 1-based, "0" for no selection.
QString ChoiceNumber(const QComboBox* combo) { return QString::number(combo->currentIndex() + 1); }

}  // namespace

ModemSelectionDialog::ModemSelectionDialog(QWidget* main_window, platform::ui::MessageBoxes& boxes,
                                           std::function<void()> main_setup,
                                           std::function<void()> closing_sequence,
                                           platform::devices::PortScan scan)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      main_window_(main_window),
      main_setup_(std::move(main_setup)),
      closing_sequence_(std::move(closing_sequence)),
      boxes_(boxes),
      scan_(std::move(scan)),
      search_offer_(
          this, boxes_, [this](const InstalledModem& found) { ChooseInstalled(found); },
          [scan = scan_] { return PlanMachineSearch(scan()); }) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Установка"));
  setFont(platform::ui::FormFont());  // before any control, as every window of the program
  platform::ui::SetAccessibleRole(this, QAccessible::Dialog);
  setFixedSize(platform::ui::Scaled(QSize(435, 144)));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // Escape closes it as its close box does.
  platform::ui::CloseOnEscape(this);
}

void ModemSelectionDialog::BuildControls() {
  if (modem_list_) return;
  modem_caption_ = form::Label(this, "Label1", 120, 8,
                               QStringLiteral("Выберите пожалуйста установленный модем:"));
  modem_list_ = form::DropDownList(this, "ComboBox1", 16, 32, 401, {});
  save_button_ = form::Button(this, "Button1", 112, 112, 225, 25,
                              QStringLiteral("Сделать выбранный модем - текущим"));
  port_caption_ = form::Label(this, "Label2", 16, 64,
                              QStringLiteral("Выберите порт к которому подключен модем"));
  port_list_ = form::DropDownList(this, "ComboBox2", 256, 56, 81, PortLines());
  series_caption_ = form::Label(this, "Label3", 16, 88, QStringLiteral("Выберите серию модема "));
  series_list_ = form::DropDownList(
      this, "ComboBox3", 152, 80, 105,
      {QStringLiteral("KTRV1"), QStringLiteral("KTRV2"), QStringLiteral("Dashrel")});
  modem_caption_->setBuddy(modem_list_);
  port_caption_->setBuddy(port_list_);
  series_caption_->setBuddy(series_list_);
  setTabOrder(modem_list_, save_button_);
  setTabOrder(save_button_, port_list_);
  setTabOrder(port_list_, series_list_);

  connect(save_button_, &QPushButton::clicked, this,
          platform::ui::Guard(boxes_, [this] { OnSaveClicked(); }));
  // Saving is the dialog's one action: Enter saves wherever the focus is.
  platform::ui::PressButtonsOnEnter(this, save_button_);
  ShowModemList();
}

void ModemSelectionDialog::setVisible(bool visible) {
  // Built while still hidden, so that the controls show with the window.
  if (visible) BuildControls();
  QWidget::setVisible(visible);
}

void ModemSelectionDialog::Create(bool store_readable) {
  store_readable_ = store_readable;
  const QString path = store_readable ? ReadSetting(kPath) : QString();
  const QString port = store_readable ? ReadSetting(kPort) : QString();
  // The set-up runs once more per stored value, as the information and gating depend on them.
  if (!path.isEmpty()) main_setup_();
  if (!port.isEmpty()) main_setup_();
  if (path.isEmpty() || port.isEmpty()) {
    ShowOnTop();
    main_window_->setEnabled(false);
  }
  if (store_readable) FillModemList();
}

void ModemSelectionDialog::ShowPortToolTips(
    const std::vector<platform::devices::SerialPort>& ports) {
  BuildControls();
  const QStringList tips = store_readable_ ? CurrentPortToolTips(ports) : PortToolTips({}, ports);
  for (int i = 0; i < port_list_->count() && i < tips.size(); ++i)
    port_list_->setItemData(i, tips[i], Qt::ToolTipRole);
}

void ModemSelectionDialog::OfferSearchIfNoModem(OfferPlace place) {
  // Nothing to choose from: the user may let the tuner look for the modem, never unasked.
  if (!store_readable_ || !isVisible() || !models_.isEmpty() || search_offer_.Searching()) return;
  platform::ui::WhenOnScreen({main_window_, this}, this, [this, place] {
    platform::ui::RunGuarded(boxes_, [this, place] {
      if (isVisible() && models_.isEmpty()) search_offer_.Offer(place);
    });
  });
}

void ModemSelectionDialog::ChooseInstalled(const InstalledModem& modem) {
  BuildControls();
  FillModemList();
  modem_list_->setCurrentIndex(modem.instance.toInt());
  port_list_->setCurrentIndex(modem.com - 1);
  // The series its answer named; one it did not name is left to the user.
  if (const int series = series_list_->findText(modem.series);
      series >= 0 && !modem.series.isEmpty())
    series_list_->setCurrentIndex(series);
}

void ModemSelectionDialog::FillModemList() {
  const QString class_key = ModemClassKey(platform::sysinfo::PlatformText());
  models_.clear();
  // What was read shows in the list also when a read fails on the way.
  const auto show = qScopeGuard([this] { ShowModemList(); });
  // Full access as the modem driver's own keys are opened; never created, so listing on a
  // machine without modems leaves the registry as it was.
  if (const auto classes = Key::Open(class_key, Access::kFull)) {
    const int count = classes->SubKeyCount();
    for (int i = 0; i < count; ++i) {
      // Instances are taken by number, not by the names present: a gap gives an empty line and
      // the line's position stays the instance number that Save stores.
      QString model;
      if (const auto instance = Key::Open(InstanceKeyPath(class_key, i), Access::kFull))
        model = instance->ReadString(QStringLiteral("Model")).value_or(QString());
      models_ << model;
    }
  }
}

void ModemSelectionDialog::ShowModemList() {
  if (!modem_list_) return;
  modem_list_->clear();
  modem_list_->addItems(models_);
  if (modem_list_->count() > 0) modem_list_->setCurrentIndex(0);
}

void ModemSelectionDialog::ShowOnTop() {
  show();  // already on top of the other windows by its flags
  activateWindow();
}

void ModemSelectionDialog::showEvent(QShowEvent* event) {
  // Above the main window on every platform: Wayland ignores "stay on top" and keeps a window
  // over another only as its transient child. Not a child widget: the main window may be
  // disabled while this one must take input. Set as it is shown, before the desktop maps it, so
  // that a start with a modem chosen creates no window system window for a dialog not shown.
  main_window_->winId();
  windowHandle()->setTransientParent(main_window_->windowHandle());
  QWidget::showEvent(event);
}

void ModemSelectionDialog::StayOverMainWindow() {
  if (!isVisible()) return;
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    raise();
    return;
  }
  // Before the first frame: the window was only created, never drawn, so nothing flickers.
  hide();
  ShowOnTop();
}

void ModemSelectionDialog::Show() {
  ShowOnTop();
  // Adapters come and go while the program runs: the lines say what is there now.
  ShowPortToolTips(scan_());
  OfferSearchIfNoModem(OfferPlace::kModemButton);
}

void ModemSelectionDialog::OnSaveClicked() {
  if (modem_list_->currentIndex() < 0) {
    boxes_.ShowMessage(kNoModemListedMessage);
    return;
  }
  const QString path = InstanceKeyPath(ModemClassKey(platform::sysinfo::PlatformText()),
                                       modem_list_->currentIndex());
  std::exception_ptr error;
  try {
    // One step for the whole choice; a store that cannot be written is left alone, without a word.
    EditStore([&](StoreEdit& store) {
      store.Write(kPath, path);
      store.Write(kPort, ChoiceNumber(port_list_));
      store.Write(kKlas, ChoiceNumber(series_list_));
      store.Delete(kModem);
      store.Delete(kVersion);
    });
  } catch (...) {
    error = std::current_exception();
  }
  // The program ends whatever happened to the store. An error is shown, and answered, before
  // the closing sequence: once the main window has closed, the message loop is ending and a box
  // would return at once, unseen.
  boxes_.ShowMessage(kRestartMessage);
  if (error) platform::ui::RunGuarded(boxes_, [&error] { std::rethrow_exception(error); });
  closing_sequence_();
  close();
}

}  // namespace tuner
