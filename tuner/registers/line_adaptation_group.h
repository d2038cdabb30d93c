// Line adaptation: register S215, aggressiveness in its low half, noise detector in its high half.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace tuner {

class CommandSession;

class LineAdaptationGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit LineAdaptationGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  // The dispatcher's step for the read: waits until the echo of the query is in the buffer; then
  // an answer of three digits sets both sliders and ends the request, and anything else throws
  // the conversion error, leaving the sliders and the request as they are.
  void ParseLineAdaptation();

  // The firmware gating disables it on some firmware.
  platform::ui::Slider* AggressivenessSlider() const { return aggressiveness_slider_; }

 private:
  void OnReadClicked();
  void OnWriteClicked();
  void OnAppendClicked();

  QLabel* aggressiveness_caption_;
  QLabel* aggressiveness_min_label_;
  QLabel* aggressiveness_mid_label_;
  QLabel* aggressiveness_max_label_;
  platform::ui::Slider* aggressiveness_slider_;  // low half
  QLabel* noise_caption_;
  QLabel* noise_min_label_;
  QLabel* noise_mid_label_;
  QLabel* noise_max_label_;
  platform::ui::Slider* noise_slider_;  // high half
  QToolButton* read_button_;
  QToolButton* write_button_;
  QToolButton* append_button_;

  // The register's value from the sliders as they stand; a disabled slider counts all the same.
  int Value() const;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
