// The set-up window in which the user picks the installed modem, its COM port and its series.
// Saving stores the choice and ends the program, so the choice takes effect at the next start.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/devices/serial_ports.h"
#include "platform/ui/message_boxes.h"
#include "tuner/selection/modem_search_offer.h"

namespace tuner {

inline const QString kRestartMessage = QStringLiteral("Пожалуйста перезапустите программу");
// Saving with an empty modem list would store a path that names no modem key.
inline const QString kNoModemListedMessage =
    QStringLiteral("Не найдено ни одного установленного модема: выбор не сохранён");

class ModemSelectionDialog : public QWidget {
  Q_OBJECT
 public:
  // `main_setup` is the main window's set-up; `closing_sequence` stops the modem component,
  // closes the port and closes the main window, which ends the program; `scan` looks at the
  // machine's ports, for the COM lines' tool tips and the search. Nothing is read from the
  // registry here: the program calls Create() right after construction. The controls are built
  // as the window is first shown, or when the COM lines first get their tool tips, which the
  // program gives them once the main window is on screen: a start with a modem chosen never
  // shows this window, and builds nothing of it on the way to the first one.
  ModemSelectionDialog(QWidget* main_window, platform::ui::MessageBoxes& boxes,
                       std::function<void()> main_setup, std::function<void()> closing_sequence,
                       platform::devices::PortScan scan = platform::devices::EnumerateSerialPorts);

  // The creation step: runs the main window's set-up once more for each of `path` and `port`
  // that is stored, shows this window on top and disables the main window when either is
  // missing, and lists the installed modems in every case (without ever creating a key), for
  // the modem list also when it is built later. A store that could not be read
  // (`store_readable` false, said already) counts as empty and lists nothing.
  void Create(bool store_readable = true);

  // Builds the controls now, unless they are built already.
  void BuildControls();

  // The COM lines' tool tips from a scan of the machine's ports and the port map.
  void ShowPortToolTips(const std::vector<platform::devices::SerialPort>& ports);

  // Offers the modem search, once this window and the main window are on screen, when this
  // window is shown and lists no modem over a store that could be read. A modem installed is
  // then chosen, with its COM port and the series its answer named.
  void OfferSearchIfNoModem(OfferPlace place);

  // The main window's "Модем": makes the window visible with its COM lines' tool tips made
  // current, and offers the search when it lists no modem; the list is not read again.
  void Show();

  // Keeps this window, shown by the creation step, over the main window once that is shown too.
  // Where the desktop places and stacks a window only by the transient parent it had when it was
  // mapped (Wayland, which ignores "stay on top" and the window's own position), the window is
  // mapped again, now that its parent is there; elsewhere it is raised.
  void StayOverMainWindow();

  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowOnTop();
  // Save: writes `path`, `port` and `klas`, deletes `modem` and `version`, then always asks for
  // a restart and runs the closing sequence; an error of the store is shown in between. With
  // no modem listed it only says so and keeps the window open.
  void OnSaveClicked();

  // Null until built.
  QLabel* modem_caption_ = nullptr;
  QComboBox* modem_list_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QLabel* port_caption_ = nullptr;
  QComboBox* port_list_ = nullptr;
  QLabel* series_caption_ = nullptr;
  QComboBox* series_list_ = nullptr;

  // Reads the installed modems' models into `models_` and shows them in the modem list.
  void FillModemList();
  // The modem list as listed, the first line selected.
  void ShowModemList();
  void ChooseInstalled(const InstalledModem& modem);

  QWidget* main_window_;
  std::function<void()> main_setup_;
  std::function<void()> closing_sequence_;
  platform::ui::MessageBoxes& boxes_;
  platform::devices::PortScan scan_;
  bool store_readable_ = true;
  // The installed modems' models, line by line, as last listed.
  QStringList models_;
  ModemSearchOffer search_offer_;
};

}  // namespace tuner
