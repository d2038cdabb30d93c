// Register S215 of the line-adaptation group: the aggressiveness level in its low half and the
// line noise detector in its high half, each shown as a slider position.
#pragma once

namespace tuner {

// The slider positions that an S215 value stands for: its low half and its high half (n mod 16
// and n div 16), before the sliders clamp them to 1 … 9. Throws the conversion error for a
// negative value, which no register holds.
struct LineAdaptationPositions {
  int aggressiveness;
  int noise_detector;
};
LineAdaptationPositions S215ToPositions(int value);

// S215 for two slider positions of 1 … 9: aggressiveness + 16 × noise detector.
int S215FromPositions(int aggressiveness, int noise_detector);

}  // namespace tuner
