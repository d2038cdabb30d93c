// Line adaptation: register S215, the aggressiveness level in its low half and the line noise
// detector in its high half, each on a slider of positions 1 to 9.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "tuner/core/session/command_session.h"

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

class LineAdaptationRules {
 public:
  using Values = LineAdaptationPositions;

  // The sliders' range; a half outside it stands at the nearer end.
  static constexpr int kMinPosition = 1;
  static constexpr int kMaxPosition = 9;

  // The answer to ATS10? is not used.
  QList<QByteArray> ReadQueries() const { return {"ATS10?", "ATS215?"}; }
  Values Initial() const { return {kMinPosition, kMinPosition}; }

  // Waits (false, nothing changed) until the echo of ATS215? is in the buffer; then an answer of
  // three digits gives both positions, and anything else throws the conversion error.
  bool Parse(const QByteArray& buffer, Values& positions) const;

  // The register from both positions; a disabled aggressiveness slider counts all the same.
  int Value(const Values& positions) const;
  // What "Записать" hands to SendAndStore: ATS215=85. It is the settings file's line too.
  QList<QByteArray> Lines(const Values& positions) const;
  // "Записать", and what it puts on the line.
  void Write(CommandSession& session, const Values& positions) const {
    SendAndStoreEach(session, Lines(positions));
  }
  QList<QByteArray> WriteCommands(const Values& positions) const {
    return StoringSequence(Lines(positions));
  }
  // "В строку".
  QString AppendText(const Values& positions) const;

  // Takes S215 from such a line; both its halves must be slider positions. Throws the reason for
  // any other line.
  void ApplyLine(const QByteArray& line, Values& positions) const;
};

}  // namespace tuner
