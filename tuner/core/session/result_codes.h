// Recognition of the modem's result-code lines in the received bytes, and caret notation of
// command texts. Plain rules without a window.
#pragma once

#include <QByteArray>
#include <QList>

namespace tuner {

enum class ResultCode { kOk, kRing, kBusy, kVoice, kNoCarrier, kNoDialTone, kError, kConnect };

struct ResultLine {
  ResultCode code;
  QByteArray line;  // the whole trimmed line, as the CONNECT event reports it
};

// Collects received bytes into lines (a NUL becomes a blank) up to each carriage return and
// recognises each finished line: OK, RING, BUSY, VOICE, NO CARRIER, NO DIALTONE and ERROR as the
// whole line, then CONNECT at its start. Blanks and control characters around a line are ignored.
class ResultCodeRecognizer {
 public:
  QList<ResultLine> Feed(const QByteArray& bytes);
  // Forgets a line begun but not finished.
  void Reset() { line_.clear(); }

 private:
  // A line longer than any result code is noise; what passes this length is not kept.
  static constexpr int kMaxLine = 1024;
  QByteArray line_;
};

}  // namespace tuner
