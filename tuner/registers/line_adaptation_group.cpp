#include "tuner/registers/line_adaptation_group.h"

#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"

namespace tuner {

namespace form = platform::ui::form;
namespace {

constexpr int kScaleMiddle = 5;  // the position under the scale's "0"

}  // namespace

LineAdaptationGroup::LineAdaptationGroup(QWidget* tab, platform::ui::MessageBoxes& boxes)
    : RegisterGroup(SettingGroup::kLineAdaptation, tab, boxes) {
  setObjectName(QStringLiteral("LMDGroupBox2"));
  setGeometry(platform::ui::Scaled(QRect(8, 120, 321, 161)));
  aggressiveness_caption_ =
      form::Label(this, "RxLabel2", 96, 8, QStringLiteral("Уровень агрессивности"));
  aggressiveness_min_label_ = form::Label(this, "RxLabel6", 16, 24, QStringLiteral("-4"));
  aggressiveness_mid_label_ = form::Label(this, "RxLabel8", 160, 28, QStringLiteral("0"));
  aggressiveness_max_label_ = form::Label(this, "RxLabel7", 296, 24, QStringLiteral("4"));
  aggressiveness_slider_ = form::Slider(this, "RxSlider2", 16, 40, 297, 1, 9, 1);
  noise_caption_ = form::Label(this, "RxLabel3", 96, 72, QStringLiteral("Детектор помех в линии"));
  noise_min_label_ = form::Label(this, "RxLabel9", 16, 80, QStringLiteral("-4"));
  noise_mid_label_ = form::Label(this, "RxLabel11", 160, 85, QStringLiteral("0"));
  noise_max_label_ = form::Label(this, "RxLabel10", 296, 80, QStringLiteral("4"));
  noise_slider_ = form::Slider(this, "RxSlider3", 16, 96, 297, 1, 9, 1);
  // Each slider is named by its caption, and its value is the one the scale above it shows for
  // the position: -4 at the left end, 0 in the middle, 4 at the right end.
  aggressiveness_caption_->setBuddy(aggressiveness_slider_);
  noise_caption_->setBuddy(noise_slider_);
  for (platform::ui::Slider* slider : {aggressiveness_slider_, noise_slider_})
    slider->SetValueText([](int position) { return QString::number(position - kScaleMiddle); });
  // The middle marks lie over the sliders' ticks; the sliders stay on top for the pointer.
  aggressiveness_mid_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  noise_mid_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* read_button =
      form::FlatButton(this, "SpeedButton15", 16, 136, 81, 22, QStringLiteral("Считать"));
  auto* write_button =
      form::FlatButton(this, "SpeedButton16", 120, 136, 81, 22, QStringLiteral("Записать"));
  auto* append_button =
      form::FlatButton(this, "SpeedButton17", 224, 136, 81, 22, QStringLiteral("В строку"));
  setEnabled(false);  // until the firmware gating enables it
  SetButtons(read_button, write_button, append_button);
}

LineAdaptationPositions LineAdaptationGroup::Shown() const {
  return {aggressiveness_slider_->value(), noise_slider_->value()};
}

void LineAdaptationGroup::OnReadClicked() { BeginRead(rules_.ReadQueries()); }

bool LineAdaptationGroup::ShowAnswer(const QByteArray& buffer) {
  LineAdaptationPositions positions{};
  if (!rules_.Parse(buffer, positions)) return false;
  aggressiveness_slider_->SetValue(positions.aggressiveness);
  noise_slider_->SetValue(positions.noise_detector);
  return true;
}

void LineAdaptationGroup::OnWriteClicked() { rules_.Write(Session(), Shown()); }

void LineAdaptationGroup::OnAppendClicked() { AppendToInitString(rules_.AppendText(Shown())); }

}  // namespace tuner
