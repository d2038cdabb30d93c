/*
 * Turns a stream of received bytes into result codes. Feed gathers bytes in line_, which lasts
 * between calls, so a result split over two reads is still found; at each carriage return the line
 * is trimmed and matched.
 */
#include "tuner/core/session/result_codes.h"

#include <array>
#include <utility>

namespace tuner {
namespace {

// The cast matters where char is signed: bytes above 127 would be negative there and pass for
// blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; }

QByteArray Trimmed(const QByteArray& line) {
  qsizetype begin = 0;
  qsizetype end = line.size();
  while (begin < end && IsBlankOrControl(line[begin])) ++begin;
  while (end > begin && IsBlankOrControl(line[end - 1])) --end;
  return line.mid(begin, end - begin);
}

bool Recognise(const QByteArray& line, ResultCode* code) {
  static const std::array<std::pair<const char*, ResultCode>, 7> kWholeLine = {{
      {"OK", ResultCode::kOk},
      {"RING", ResultCode::kRing},
      {"BUSY", ResultCode::kBusy},
      {"VOICE", ResultCode::kVoice},
      {"NO CARRIER", ResultCode::kNoCarrier},
      {"NO DIALTONE", ResultCode::kNoDialTone},
      {"ERROR", ResultCode::kError},
  }};
  for (const auto& [text, result] : kWholeLine) {
    if (line == text) {
      *code = result;
      return true;
    }
  }
  // CONNECT is matched as a prefix because more text may follow it on the line, as in "CONNECT
  // 9600".
  if (line.startsWith("CONNECT")) {
    *code = ResultCode::kConnect;
    return true;
  }
  return false;
}

}  // namespace

QList<ResultLine> ResultCodeRecognizer::Feed(const QByteArray& bytes) {
  QList<ResultLine> results;
  for (char c : bytes) {
    // A line feed after the carriage return opens the next line and is trimmed off later:
    // "\r\nOK\r\n" gives an empty line, then "\nOK", read as OK.
    if (c == '\r') {
      const QByteArray line = Trimmed(line_);
      line_.clear();
      ResultCode code;
      if (!line.isEmpty() && Recognise(line, &code)) results.append({code, line});
    } else if (line_.size() < kMaxLine) {
      line_.append(c == '\0' ? ' ' : c);
    }
  }
  return results;
}

}  // namespace tuner
