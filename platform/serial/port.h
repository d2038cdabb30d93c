// A serial port for the window thread: COM<n> opened as a terminal device, written one character
// at a time with a time limit, and its events handed to the window thread.
//
// How it works. COM<n> names the device that DeviceForPort() maps it to. Open() opens the device
// non-blocking, locks it against other programs (flock, and TIOCEXCL where it holds), saves the
// device's settings, applies raw 115200 8N1 with RTS/CTS, reads them back, raises DTR and starts
// the event thread (event_thread.h). Close() stops the thread, discards output still queued (a
// line whose CTS stays low must not hold the program's end), drops DTR, puts the saved settings
// back and releases the device. Modem-line and line-status queries that a driver lacks (ENOTTY
// or EINVAL on a pseudo-terminal, some USB adapters) mean "no such line", not an error.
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
#include <functional>
#include <memory>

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
  bool IsOpen() const { return fd_ != -1; }

  // Opens COM<number>; nothing happens when the port is already open. Throws "Invalid port
  // number (COM%d)" when the device does not exist, "Can't open device COM%d" when it is held by
  // another program or cannot be opened otherwise, and "Can't ... (error <errno>: <text>)" when a
  // later step fails (reading or applying the settings, raising DTR, starting the event thread).
  // After a failure the port is closed and the device's settings are as they were.
  void Open();
  // Closes the port; nothing happens when it is closed. Never throws; a set of events not yet
  // handled is dropped, and the handler is not called after Close() returns.
  void Close();

  // Writes `c` and waits until it has left: the output queue and, where the driver knows it, the
  // transmitter are empty. False when the character was not written or did not leave within
  // 1000 ms (output held by CTS, a line that hung up, a closed port); the caller reports that.
  // A character that was written marks a pending kTxEmpty even when it did not leave in time.
  bool WriteChar(char c);
  // Everything waiting in the input queue, without waiting, NUL bytes removed. Empty when
  // nothing is waiting, the port is closed or the line hung up.
  QByteArray ReadAvailable();

  // The handler of event sets, called in the window thread. It should read (ReadAvailable) when
  // kRxChar is set, before it acts on kTxEmpty. Exceptions must not escape it: the caller passes
  // a guarded handler. May be set or replaced at any time.
  void SetEventHandler(std::function<void(Events)> handler);

 private:
  // Undoes what Open() did, as far as it got: drops DTR when `drop_dtr`, puts the saved settings
  // back when `restore`, clears TIOCEXCL, unlocks and closes the device.
  void ReleaseDevice(bool restore, bool drop_dtr);

  int com_ = 0;
  int fd_ = -1;
  termios original_{};
  std::function<void(Events)> handler_;
  std::unique_ptr<EventThread> events_;
};

}  // namespace platform::serial
