/*
 * Builds a setting group's box around one slider from a layout table, and passes values between
 * the slider, its label and the register rules. The constructor creates the controls and hands the
 * buttons to the base class, whose Attach must run before a click has any effect. Slider moves are
 * connected right here and change only the label. A read goes out through the base class and comes
 * back through ShowAnswer, while a write or an append starts from the slider's current position.
 */
#include "tuner/registers/slider_register_group.h"

#include "platform/ui/form.h"
#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"

namespace tuner {

namespace form = platform::ui::form;

// The layout is built on the first call and lives until the program ends, so callers may keep the
// reference.
const SliderGroupLayout& TransmitLevelLayout() {
  static const SliderGroupLayout kLayout = {SettingGroup::kTransmitLevel,
                                            TransmitLevelRegister(),
                                            "LMDGroupBox1",
                                            {8, 8, 321, 113},
                                            {"Label2", 16, 16, "-20"},
                                            {"RxLabel1", 136, 16, ""},
                                            {"Label24", 288, 16, "-3"},
                                            "RxSlider1",
                                            305,
                                            "SpeedButton12",
                                            "SpeedButton13",
                                            "SpeedButton14"};
  return kLayout;
}

const SliderGroupLayout& ToneDialingLayout() {
  // The left end reads "0" although the slider stops at 3, as the form has it.
  static const SliderGroupLayout kLayout = {SettingGroup::kToneDialing,
                                            ToneDialingRegister(),
                                            "GroupBox5",
                                            {8, 8, 313, 113},
                                            {"Label31", 16, 16, "0"},
                                            {"RxLabel12", 136, 16, ""},
                                            {"Label32", 280, 16, "100"},
                                            "RxSlider4",
                                            297,
                                            "SpeedButton22",
                                            "SpeedButton23",
                                            "SpeedButton24"};
  return kLayout;
}

namespace {

QLabel* CaptionLabel(QWidget* parent, const SliderGroupLayout::Caption& caption) {
  return form::Label(parent, caption.name, caption.x, caption.y, QString::fromUtf8(caption.text));
}

}  // namespace

// rules_ is a reference taken from the layout, so the rules object must outlive the box.
SliderRegisterGroup::SliderRegisterGroup(const SliderGroupLayout& layout, QWidget* tab,
                                         platform::ui::MessageBoxes& boxes)
    : RegisterGroup(layout.group, tab, boxes), rules_(layout.rules) {
  setObjectName(QString::fromLatin1(layout.name));
  setGeometry(platform::ui::Scaled(layout.geometry));
  min_label_ = CaptionLabel(this, layout.min_label);
  value_label_ = CaptionLabel(this, layout.value_label);
  // The label starts empty, so a minimum width reserves room for the value that is set later.
  value_label_->setMinimumWidth(platform::ui::Scaled(40));
  max_label_ = CaptionLabel(this, layout.max_label);
  slider_ = form::Slider(this, layout.slider_name, 8, 32, layout.slider_width, rules_.minimum,
                         rules_.maximum, rules_.initial);
  slider_->setAccessibleName(title());  // the group's only caption is the slider's
  // What the label shows for a position is the slider's value to accessibility.
  slider_->SetValueText(
      [scale = rules_.scale](int position) { return scale.LabelText(scale.ToRegister(position)); },
      value_label_);
  auto* read_button =
      form::FlatButton(this, layout.read_button_name, 16, 80, 81, 22, QStringLiteral("Считать"));
  auto* write_button =
      form::FlatButton(this, layout.write_button_name, 120, 80, 81, 22, QStringLiteral("Записать"));
  auto* append_button = form::FlatButton(this, layout.append_button_name, 224, 80, 81, 22,
                                         QStringLiteral("В строку"));
  SetButtons(read_button, write_button, append_button);
  connect(slider_, &platform::ui::Slider::Changed, this,
          platform::ui::Guard(boxes, [this] { OnSliderMoved(); }));
}

void SliderRegisterGroup::OnReadClicked() { BeginRead(rules_.ReadQueries()); }

// An empty result means the answer is not complete yet: returning false leaves slider and label
// alone and the request open.
bool SliderRegisterGroup::ShowAnswer(const QByteArray& buffer) {
  const std::optional<int> value = rules_.Answer(buffer);
  if (!value) return false;
  slider_->SetValue(rules_.Position(*value));
  // The label takes the answered value, not the slider's position, and is set last so that it
  // stands whatever moving the slider did. For tone dialing, an answer of 2 reads as 2 while the
  // slider can go no lower than 3.
  value_label_->setText(rules_.scale.LabelText(*value));
  return true;
}

void SliderRegisterGroup::OnSliderMoved() {
  value_label_->setText(rules_.scale.LabelText(rules_.scale.ToRegister(slider_->value())));
}

// The rules get the slider's position, not the register's value; the conversion is theirs.
void SliderRegisterGroup::OnWriteClicked() { rules_.Write(Session(), slider_->value()); }

void SliderRegisterGroup::OnAppendClicked() {
  AppendToInitString(rules_.AppendText(slider_->value()));
}

}  // namespace tuner
