// The credits window: created with the program, never shown by it.
#pragma once

#include <QWidget>

namespace tuner {

class CreditsWindow : public QWidget {
  Q_OBJECT
 public:
  CreditsWindow();
};

}  // namespace tuner
