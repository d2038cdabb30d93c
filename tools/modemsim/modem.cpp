#include "tools/modemsim/modem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace modemsim {
namespace {

constexpr char kCr = '\r';
constexpr int kMaxRegisterValue = 255;
constexpr std::string_view kProductNumber = "56000";

std::string Framed(std::string_view text) { return "\r\n" + std::string(text) + "\r\n"; }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the decimal number at the front of `rest`; -1 when there is none. Values above
// `kTooLarge` read as kTooLarge so that long digit runs cannot overflow.
int TakeNumber(std::string_view& rest) {
  constexpr int kTooLarge = 100000;
  if (rest.empty() || !IsDigit(rest.front())) return -1;
  int value = 0;
  while (!rest.empty() && IsDigit(rest.front())) {
    value = std::min(kTooLarge, value * 10 + (rest.front() - '0'));
    rest.remove_prefix(1);
  }
  return value;
}

// The optional one-digit argument of a basic command (E, V, Z, I, &W, &F): 0 when absent.
int TakeDigit(std::string_view& rest) {
  if (rest.empty() || !IsDigit(rest.front())) return 0;
  const int digit = rest.front() - '0';
  rest.remove_prefix(1);
  return digit;
}

std::string WithoutBlanks(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != ' ') result += c;
  return result;
}

}  // namespace

Modem::Modem(ModemSettings settings, const StoredProfiles& stored, Persist persist)
    : settings_(std::move(settings)),
      active_(stored[0]),
      stored_(stored),
      persist_(std::move(persist)),
      echo_(settings_.echo),
      silent_(settings_.silent_after == 0) {}

std::string Modem::Receive(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    // A modem fallen silent still acts on what it receives, and says nothing.
    std::string& said = silent_ ? discarded_ : out;
    if (echo_ && !settings_.noise_only) said += byte;
    if (byte == kCr) {
      said += ExecuteLine();
    } else if (byte == '\n' || byte == '\0') {
      // Not part of a command line.
    } else if (line_.size() < kMaxLine) {
      line_ += byte;
    } else {
      line_too_long_ = true;
    }
  }
  discarded_.clear();
  return out;
}

std::string Modem::ExecuteLine() {
  const std::string line = std::exchange(line_, {});
  const bool too_long = std::exchange(line_too_long_, false);
  if (line.size() < 2 || Upper(line[0]) != 'A' || Upper(line[1]) != 'T') return {};

  std::string answers;
  bool ok = !too_long && Execute(WithoutBlanks(std::string_view(line).substr(2)), answers);
  if (std::exchange(stored_changed_, false) && persist_ && !persist_(stored_)) ok = false;
  if (settings_.noise_only) return settings_.noise;
  if (silent_) return settings_.noise + answers;  // cut off after the register's text
  // The line is answered in full; whatever comes after it is not.
  if (settings_.silent_after && ++lines_answered_ >= *settings_.silent_after) silent_ = true;
  const bool dialled = std::exchange(dialled_, false);
  return settings_.noise + answers + Framed(!ok ? "ERROR" : dialled ? "NO DIALTONE" : "OK");
}

bool Modem::Execute(std::string_view rest, std::string& answers) {
  while (!rest.empty()) {
    const char command = Upper(rest.front());
    rest.remove_prefix(1);
    switch (command) {
      case 'E': {
        const int digit = TakeDigit(rest);
        if (digit > 1) return false;
        echo_ = digit == 1;
        break;
      }
      case 'V':
        if (TakeDigit(rest) > 1) return false;
        break;
      case 'S':
        if (!Register(rest, answers)) return false;
        break;
      case 'Z': {
        const int profile = TakeDigit(rest);
        if (profile > 1) return false;
        active_ = stored_[profile];
        break;
      }
      case 'I': {
        const int which = TakeDigit(rest);
        if (which == 0)
          answers += Framed(kProductNumber);
        else if (which == 3)
          answers += Framed(settings_.ati3);
        else
          return false;
        break;
      }
      case '&': {
        if (rest.empty()) return false;
        const char sub = Upper(rest.front());
        rest.remove_prefix(1);
        const int digit = TakeDigit(rest);
        if (sub == 'W' && digit <= 1) {
          stored_[digit] = active_;
          stored_changed_ = true;
        } else if (sub == 'F' && digit == 0) {
          active_ = FactoryDefaults(*settings_.firmware);
        } else {
          return false;
        }
        break;
      }
      case '+':
        if (!Extended(rest, answers)) return false;
        break;
      case 'D':
        // The rest of the line is the number, dialled on a line that is not there.
        rest = {};
        dialled_ = true;
        break;
      default:
        return false;
    }
  }
  return true;
}

bool Modem::Register(std::string_view& rest, std::string& answers) {
  const int number = TakeNumber(rest);
  if (number < 0 || rest.empty() || settings_.error_registers.contains(number)) return false;
  const char operation = rest.front();
  rest.remove_prefix(1);
  const auto found = active_.registers.find(number);
  if (found == active_.registers.end()) {
    if (settings_.firmware->vendor) return false;
    // A stock modem takes what it lacks and forgets it: an assignment's value, a query with no
    // value at all.
    if (operation == '=') return TakeNumber(rest) >= 0;
    return operation == '?';
  }

  if (operation == '?') {
    if (const auto text = settings_.register_answers.find(number);
        text != settings_.register_answers.end()) {
      answers += "\r\n" + text->second;
      silent_ = true;
      return false;  // nothing more of the line runs
    }
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", found->second);
    answers += Framed(digits);
    return true;
  }
  if (operation != '=') return false;
  const int value = TakeNumber(rest);
  if (value < 0 || value > kMaxRegisterValue) return false;
  found->second = value;
  return true;
}

bool Modem::Extended(std::string_view& rest, std::string& answers) {
  // An extended command runs to the end of the line or to a ';'.
  const size_t end = rest.find(';');
  const std::string_view command = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);

  // A stock modem has no +MS.
  if (!settings_.firmware->vendor || command.size() < 2 || Upper(command[0]) != 'M' ||
      Upper(command[1]) != 'S')
    return false;
  const std::string_view tail = command.substr(2);
  if (tail == "?") {
    answers += Framed("+MS: " + active_.ms.Text());
    return true;
  }
  if (!tail.starts_with('=') || tail == "=?") return false;
  return active_.ms.Assign(tail.substr(1));
}

}  // namespace modemsim
