// Line adaptation: register S215, aggressiveness in its low half, noise detector in its high half.
#pragma once

#include <QLabel>
#include <QToolButton>

#include "platform/ui/slider.h"
#include "tuner/core/groups/line_adaptation_rules.h"
#include "tuner/registers/register_group.h"

namespace tuner {

class LineAdaptationGroup : public RegisterGroup {
  Q_OBJECT
 public:
  LineAdaptationGroup(QWidget* tab, platform::ui::MessageBoxes& boxes);

  // The firmware gating disables it on some firmware.
  platform::ui::Slider* AggressivenessSlider() const { return aggressiveness_slider_; }

 private:
  void OnReadClicked() override;
  void OnWriteClicked() override;
  void OnAppendClicked() override;
  bool ShowAnswer(const QByteArray& buffer) override;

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

  // The sliders as they stand; a disabled slider counts all the same.
  LineAdaptationPositions Shown() const;

  LineAdaptationRules rules_;
};

}  // namespace tuner
