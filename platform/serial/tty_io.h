// Thin calls on an open terminal descriptor, shared by the port and its event thread. Every
// call retries when a signal interrupts it. None of them throws.
#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <optional>

namespace platform::serial::tty {

using Clock = std::chrono::steady_clock;

// True when the line hung up (the device went away, the peer closed): poll reports it at once.
bool HungUp(int fd);

// Bytes waiting in the input queue; 0 when the driver cannot say (a line that hung up).
int BytesWaiting(int fd);

// True when the output queue is empty and, where the driver knows it, the transmitter too.
// A driver without these queries (ENOTTY: pseudo-terminals, some USB adapters) or a dead line
// counts as drained: nothing more will leave it.
bool OutputDrained(int fd);

// Sum of the driver's line error counters (framing, overrun, parity, break, buffer overrun);
// nullopt where the driver keeps none (ENOTTY on a pseudo-terminal).
std::optional<std::uint64_t> LineErrorCount(int fd);

// Writes `c`, waiting for room in the output queue until `deadline`. False when the byte was not
// accepted by then, or the write failed (a line that hung up); nothing was written then.
bool WriteByte(int fd, char c, Clock::time_point deadline);

// Waits until OutputDrained(fd) or `deadline`; returns whether the output drained.
bool WaitDrained(int fd, Clock::time_point deadline);

// Everything waiting in the input queue, without blocking. A read error (a line that hung up)
// ends the reading; what was read before it is returned.
QByteArray ReadWaiting(int fd);

}  // namespace platform::serial::tty
