// The credits window: created with the program, never shown by it.
#pragma once

#include <QWidget>

namespace tuner {

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  TForm3();
};

}  // namespace tuner
