/*
 * Reads and writes the stored profiles as text. LoadProfiles() begins with the defaults and feeds
 * the trimmed lines to ApplyLine(), which remembers in `current` the profile that the last section
 * line chose; Text() writes the same form back for SaveProfiles(). Saving goes through a temporary
 * file that is written, synced, closed and renamed in that order, so only complete content gets
 * the final name.
 */
#include "tools/modemsim/profile_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace modemsim {
namespace {

constexpr int kMaxRegisterValue = 255;

std::string_view Trimmed(std::string_view text) {
  // Carriage returns count as blanks, so lines ending in CR LF are read too.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A decimal number of one to three digits; -1 otherwise.
int SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Applies one line to `profiles`; false when the line is not understood.
bool ApplyLine(std::string_view line, StoredProfiles& profiles, Configuration*& current) {
  if (line == "[profile0]" || line == "[profile1]") {
    // The comparison above leaves only '0' or '1' at position 8, so the index is 0 or 1.
    current = &profiles[line[8] - '0'];
    return true;
  }
  // A setting before the first section line belongs to no profile and is refused.
  if (current == nullptr) return false;
  if (line.starts_with("+MS=")) return current->ms.Assign(line.substr(4));
  const size_t equals = line.find('=');
  if (line.size() < 2 || (line[0] != 'S' && line[0] != 's') || equals == std::string_view::npos)
    return false;
  // For "S10=5" equals is 3, so the number is the two characters after the S and the value is what
  // follows the '='.
  const int number = SmallNumber(line.substr(1, equals - 1));
  const int value = SmallNumber(line.substr(equals + 1));
  if (number < 0 || value < 0 || value > kMaxRegisterValue) return false;
  // A register this firmware lacks, from a file written for another build: no harm, skip it.
  const auto found = current->registers.find(number);
  if (found != current->registers.end()) found->second = value;
  return true;
}

std::string Text(const StoredProfiles& profiles) {
  std::string text = "# Stored profiles of the simulated modem\n";
  for (size_t i = 0; i < profiles.size(); ++i) {
    text += "[profile" + std::to_string(i) + "]\n";
    for (const auto& [number, value] : profiles[i].registers)
      text += "S" + std::to_string(number) + "=" + std::to_string(value) + "\n";
    text += "+MS=" + profiles[i].ms.Text() + "\n";
  }
  return text;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    // write() may take only part of the data; that part is cut off and the loop goes on with the
    // rest.
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail("cannot write", path);
    data.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

StoredProfiles LoadProfiles(const std::string& path, const Firmware& firmware) {
  StoredProfiles profiles = {FactoryDefaults(firmware), FactoryDefaults(firmware)};
  // Only ENOENT gives the defaults here, so a file that cannot be reached for another reason is
  // not taken for a missing one.
  if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return profiles;
  std::ifstream in(path);
  if (!in) Fail("cannot read", path);
  Configuration* current = nullptr;
  std::string line;
  for (int line_number = 1; std::getline(in, line); ++line_number) {
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.starts_with('#')) continue;
    if (!ApplyLine(content, profiles, current))
      throw std::runtime_error(path + ":" + std::to_string(line_number) +
                               ": not a profile line: " + std::string(content));
  }
  if (in.bad()) Fail("cannot read", path);
  return profiles;
}

void SaveProfiles(const std::string& path, const StoredProfiles& profiles) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail("cannot create a file beside", path);
  // From here on a failure has to close and remove the temporary file. The message is already
  // built when the handler runs, so close() and unlink() cannot change the error it names.
  try {
    WriteAll(fd, Text(profiles), temporary);
    if (::fsync(fd) != 0) Fail("cannot sync", temporary);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // unlink() may change errno, which Fail() turns into the message.
    const int saved_errno = errno;
    ::unlink(temporary.c_str());
    errno = saved_errno;
    Fail("cannot replace", path);
  }
  const size_t slash = path.rfind('/');
  // The slash is kept, so the folder of "/x" is "/" and not an empty path.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) Fail("cannot open the folder of", path);
  const int synced = ::fsync(folder_fd);
  ::close(folder_fd);
  if (synced != 0) Fail("cannot sync the folder of", path);
}

}  // namespace modemsim
