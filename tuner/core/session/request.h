// What the command session knows of a request: its kind, and for a read how long its answer must
// be before its parser looks at it.
#pragma once

namespace tuner::request {

// Request kinds: 0 none (and every register write), 2 busy-signal write; the others are reads.
// The numbers are those the dialogue trace records.
enum class Kind : int {
  kNone = 0,
  kOptionRegisters = 1,
  kBusySignalWrite = 2,
  kBusySignal = 4,
  kIdentification = 6,
  kSpeed = 8,
  kTransmitLevel = 11,
  kLineAdaptation = 12,
  kToneDialing = 40,
};
using enum Kind;

// A read as the dispatcher takes it: its kind, and the length the response buffer must exceed
// (line ends not counted) before the kind's parser is handed the buffer.
struct Read {
  Kind kind;
  int threshold;
};

}  // namespace tuner::request
