// A serial port for the window thread: COM<n> opened as a terminal device, written one character
// at a time with a time limit, and its events handed to the window thread.
//
// How it works. COM<n> names the device that DeviceForPort() maps it to. Open() first makes sure
// that the device is a serial terminal (terminal_device.h), as the map may name any file, then
// opens it non-blocking, locks it against other programs (flock, and TIOCEXCL where it holds),
// saves the device's settings, applies raw 115200 8N1 with RTS/CTS, reads them back, raises DTR and
// starts the event thread (event_thread.h). Close() stops the thread, discards output still queued
// (a line whose CTS stays low must not hold the program's end), drops DTR, puts the saved settings
// back and releases the device. A device that goes away (kLost: unplugged, hung up) closes the
// port before the handler hears of it, so that the next Open() finds the device anew or reports
// it missing, instead of writing to a dead descriptor. Modem-line and line-status queries that a
// driver lacks (ENOTTY or EINVAL on a pseudo-terminal, some USB adapters) mean "no such line", not
// an error.
//
// Differences from the driver the program was first written for: NUL bytes are dropped by
// ReadAvailable() here, in place of the driver; the queue sizes are the Linux driver's own; bytes
// received while DSR is off are kept; a line error does not stop reads and writes, so there is
// nothing to clear after kLineError.
//
// All calls come from the thread the port lives in (the window thread). Errors are thrown as
// platform::Error with the texts of port_error.h.
#pragma once

#include <termios.h>
#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/posix/descriptor.h"
#include "platform/serial/event_thread.h"

namespace platform::serial {

class Port : public QObject {
  Q_OBJECT

 public:
  explicit Port(QObject* parent = nullptr);
  // Closes the port.
  ~Port() override;

  // Sets the COM port number to open. Throws "Can't perform this operation while port is open"
  // when the port is open with another number; the port then stays open with its number.
  void SetPortNumber(int com);
  int PortNumber() const { return com_; }
  bool IsOpen() const { return fd_.IsOpen(); }

  // Opens COM<number>; nothing happens when the port is already open. Throws "Invalid port
  // number (COM%d)" when the device does not exist, "COM%d: <path> — не последовательный порт"
  // for a file, FIFO or device that is no serial terminal (which is not opened at all), "Can't
  // open device COM%d" when it is held by another program or cannot be opened otherwise, and "Can't
  // ... (error <errno>: <text>)" when a later step fails (reading or applying the settings, raising
  // DTR, starting the event thread). After a failure the port is closed and the device's settings
  // are as they were.
  void Open();
  // Closes the port; nothing happens when it is closed. Never throws; a set of events not yet
  // handled is dropped, and the handler is not called after Close() returns.
  void Close();

  // Writes `c` and waits until it has left: the output queue and, where the driver knows it, the
  // transmitter are empty. False when the character was not written or did not leave within
  // 1000 ms (output held by CTS, a line that hung up, a closed port); the caller reports that.
  // A written character marks a pending kTxEmpty. On failure the output still queued is
  // discarded and so is the pending kTxEmpty: bytes that went out once CTS came back would
  // otherwise end in a transmit-empty event for an operation that has failed.
  bool WriteChar(char c);
  // Everything waiting in the input queue, without waiting, NUL bytes removed. Empty when
  // nothing is waiting, the port is closed or the line hung up.
  QByteArray ReadAvailable();

  // The handler of event sets, called in the window thread. It should read (ReadAvailable) when
  // kRxChar is set, before it acts on kTxEmpty. A set with kLost comes once, after the port has
  // closed itself, and is the last. Exceptions must not escape it: the caller passes a guarded
  // handler. May be set or replaced at any time.
  void SetEventHandler(std::function<void(Events)> handler);

  // How WriteChar waits for a written character to leave: given the descriptor and the deadline,
  // true when the output drained in time. tty::WaitDrained unless a test stands in a line whose
  // CTS holds the output after the write itself went through (a pseudo-terminal never does).
  using DrainWait = std::function<bool(int fd, std::chrono::steady_clock::time_point deadline)>;
  void SetDrainWait(DrainWait wait);

 private:
  // Undoes what Open() did, as far as it got: drops DTR when `drop_dtr`, puts the saved settings
  // back when `restore`, clears TIOCEXCL, unlocks and closes the device.
  void ReleaseDevice(bool restore, bool drop_dtr);

  int com_ = 0;
  posix::Descriptor fd_;
  termios original_{};
  std::function<void(Events)> handler_;
  DrainWait drain_wait_;
  std::unique_ptr<EventThread> events_;
};

}  // namespace platform::serial
