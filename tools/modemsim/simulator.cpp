#include "tools/modemsim/simulator.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace modemsim {
namespace {

// How often to look whether a peer has opened the device yet.
constexpr std::chrono::milliseconds kPeerLookInterval{20};
// Answers that a peer does not read are dropped beyond this much, as a modem's buffer overflows.
constexpr size_t kMaxPending = 1 << 20;

timespec ToTimespec(std::chrono::steady_clock::duration duration) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
  return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

Simulator::Simulator(PseudoTerminal& terminal, Modem& modem, Transcript& transcript,
                     const StopSignals& signals, LoopSettings settings)
    : terminal_(terminal),
      modem_(modem),
      transcript_(transcript),
      signals_(signals),
      settings_(settings) {}

void Simulator::Run() {
  StopOutputWhenDue();
  while (!signals_.Requested()) {
    pollfd master{terminal_.Master(), POLLIN, 0};
    if (!pending_.empty() && pending_.front().due <= Clock::now()) master.events |= POLLOUT;
    const std::optional<Clock::duration> wait = NextWait();
    const timespec wait_time = ToTimespec(wait.value_or(Clock::duration::zero()));
    if (::ppoll(&master, 1, wait ? &wait_time : nullptr, signals_.WaitMask()) < 0) {
      if (errno == EINTR) continue;
      Fail("cannot wait for the pseudo-terminal");
    }

    if (master.revents & POLLIN) ReadInput();
    if (master.revents & POLLHUP) {
      // No one holds the device: nothing can be delivered any more.
      pending_.clear();
      pending_bytes_ = 0;
      if (peer_seen_ && settings_.end_on_hangup) return;
      peer_seen_ = false;
      const timespec look = ToTimespec(kPeerLookInterval);
      ::ppoll(nullptr, 0, &look, signals_.WaitMask());
      continue;
    }
    if (!terminal_.HoldsSlave()) peer_seen_ = true;
    WriteDue();
  }
}

void Simulator::ReadInput() {
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(terminal_.Master(), buffer, sizeof buffer);
    if (count > 0) {
      Handle(std::string_view(buffer, static_cast<size_t>(count)));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // EAGAIN: all read; EIO: the peer has gone, which the hang-up check sees.
    if (count == 0 || errno == EAGAIN || errno == EIO) return;
    Fail("cannot read the pseudo-terminal");
  }
}

void Simulator::Handle(std::string_view bytes) {
  peer_seen_ = true;
  transcript_.Append(bytes);
  std::string answer = modem_.Receive(bytes);
  received_ += static_cast<long>(bytes.size());
  StopOutputWhenDue();
  if (!settings_.answer || answer.empty() || pending_bytes_ + answer.size() > kMaxPending) return;
  pending_bytes_ += answer.size();
  pending_.push_back({Clock::now() + settings_.delay, std::move(answer)});
}

void Simulator::WriteDue() {
  while (!pending_.empty() && pending_.front().due <= Clock::now()) {
    std::string& bytes = pending_.front().bytes;
    const ssize_t written = ::write(terminal_.Master(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return;  // the peer reads slowly: the next POLLOUT goes on
      if (errno == EIO) return;     // the peer has gone: the hang-up check follows
      Fail("cannot write the pseudo-terminal");
    }
    pending_bytes_ -= static_cast<size_t>(written);
    bytes.erase(0, static_cast<size_t>(written));
    if (bytes.empty()) pending_.pop_front();
  }
}

void Simulator::StopOutputWhenDue() {
  if (terminal_.HoldsSlave() && settings_.stop_output_after &&
      received_ >= *settings_.stop_output_after)
    terminal_.StopSlaveOutput();
}

std::optional<Simulator::Clock::duration> Simulator::NextWait() const {
  // Answers that are due wait for POLLOUT, not for time.
  if (pending_.empty() || pending_.front().due <= Clock::now()) return std::nullopt;
  return std::max(Clock::duration::zero(), pending_.front().due - Clock::now());
}

}  // namespace modemsim
