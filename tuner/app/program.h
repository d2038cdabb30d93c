// The tuner as a whole: its four windows, created in the order the program starts them.
#pragma once

#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"
#include "tuner/registers/busy_editor.h"
#include "tuner/selection/modem_selection_dialog.h"

namespace tuner {

class Program {
 public:
  // Creates the main window (which runs its set-up), the modem selection dialog (whose creation
  // step may show it and disable the main window), the credits window and the cadence editor.
  Program();

  // Shows the main window, as the message loop starts.
  void Show();

  TForm1 form1;
  TForm2 form2;
  TForm3 form3;
  TForm4 form4;
};

}  // namespace tuner
