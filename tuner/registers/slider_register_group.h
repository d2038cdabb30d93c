// A setting group that is one S-register on a slider (transmit level, tone dialing speed): one
// box built from a layout, the rules from tuner/core/groups/slider_register.h.
#pragma once

#include <QLabel>
#include <QRect>
#include <QToolButton>

#include "platform/ui/slider.h"
#include "tuner/core/groups/slider_register.h"
#include "tuner/registers/register_group.h"

namespace tuner {

// The box as the window definition lays it out: object names, positions, the scale's captions.
struct SliderGroupLayout {
  struct Caption {
    const char* name;
    int x;
    int y;
    const char* text;
  };

  SettingGroup group;
  const SliderRegister& rules;
  const char* name;
  QRect geometry;
  Caption min_label;    // the left end of the scale
  Caption value_label;  // the register's value, empty at first
  Caption max_label;    // the right end of the scale
  const char* slider_name;
  int slider_width;
  const char* read_button_name;
  const char* write_button_name;
  const char* append_button_name;
};

const SliderGroupLayout& TransmitLevelLayout();  // LMDGroupBox1
const SliderGroupLayout& ToneDialingLayout();    // GroupBox5

class SliderRegisterGroup : public RegisterGroup {
  Q_OBJECT
 public:
  SliderRegisterGroup(const SliderGroupLayout& layout, QWidget* tab,
                      platform::ui::MessageBoxes& boxes);

 private:
  void OnReadClicked() override;
  void OnWriteClicked() override;
  void OnAppendClicked() override;
  // Waits for the echo of the register's query; the label shows the register's value as
  // answered, also where the slider had to stop at an end.
  bool ShowAnswer(const QByteArray& buffer) override;
  // The user moved the slider: the label shows what "Записать" sends.
  void OnSliderMoved();

  QLabel* min_label_;
  QLabel* value_label_;
  QLabel* max_label_;
  platform::ui::Slider* slider_;

  const SliderRegister& rules_;
};

}  // namespace tuner
