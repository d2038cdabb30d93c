// The set-up window in which the user picks the installed modem, its COM port and its series.
// Saving stores the choice and ends the program, so the choice takes effect at the next start.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace tuner {

inline const QString kRestartMessage = QStringLiteral("Пожалуйста перезапустите программу");
// Saving with an empty modem list would store a path that names no modem key.
inline const QString kNoModemListedMessage =
    QStringLiteral("Не найдено ни одного установленного модема: выбор не сохранён");

class ModemSelectionDialog : public QWidget {
  Q_OBJECT
 public:
  // `main_setup` is the main window's set-up; `closing_sequence` stops the modem component,
  // closes the port and closes the main window, which ends the program. Nothing is read from the
  // registry here: the program calls Create() right after construction.
  ModemSelectionDialog(QWidget* main_window, std::function<void()> main_setup,
                       std::function<void()> closing_sequence);

  // The creation step: runs the main window's set-up once more for each of `path` and `port`
  // that is stored, shows this window on top and disables the main window when either is
  // missing, and lists the installed modems in every case (without ever creating a key). Shown
  // with no modem to list, it offers the modem search; a modem found is then chosen, with its
  // COM port.
  void Create();

  // The main window's "Модем": makes the window visible; the list is not read again.
  void Show();

 private:
  // Save: writes `path`, `port` and `klas`, deletes `modem` and `version`, then always asks for
  // a restart and runs the closing sequence; an error of the store is shown in between. With
  // no modem listed it only says so and keeps the window open.
  void OnSaveClicked();

  QLabel* modem_caption_;
  QComboBox* modem_list_;
  QPushButton* save_button_;
  QLabel* port_caption_;
  QComboBox* port_list_;
  QLabel* series_caption_;
  QComboBox* series_list_;

  void FillModemList();
  // Each COM line's tool tip: the device behind it and its description, or that none is there.
  void FillPortToolTips();

  QWidget* main_window_;
  std::function<void()> main_setup_;
  std::function<void()> closing_sequence_;
};

}  // namespace tuner
