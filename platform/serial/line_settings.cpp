/*
 * Builds raw line settings on a copy of the device's own, then compares them with a read-back
 * through masks, so that a driver's choice in a bit outside the masks fails nothing.
 */
#include "platform/serial/line_settings.h"

namespace platform::serial {

namespace {

// HUPCL is staged below but is not in this mask, so a driver that drops it still passes.
constexpr tcflag_t kCflagMask = CSIZE | PARENB | CSTOPB | CRTSCTS | CREAD | CLOCAL;
constexpr tcflag_t kIflagMask =
    IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY;
constexpr tcflag_t kLflagMask = ICANON | ECHO | ECHONL | ISIG | IEXTEN;

}  // namespace

termios StagedSettings(const termios& original) {
  termios t = original;
  // This comes first because it changes flags and, in glibc, sets VMIN to 1; the lines below must
  // have the last word.
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL | CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B115200);
  cfsetospeed(&t, B115200);
  return t;
}

bool SettingsTookEffect(const termios& staged, const termios& read_back) {
  return cfgetispeed(&read_back) == cfgetispeed(&staged) &&
         cfgetospeed(&read_back) == cfgetospeed(&staged) &&
         (read_back.c_cflag & kCflagMask) == (staged.c_cflag & kCflagMask) &&
         (read_back.c_iflag & kIflagMask) == (staged.c_iflag & kIflagMask) &&
         (read_back.c_lflag & kLflagMask) == (staged.c_lflag & kLflagMask) &&
         (read_back.c_oflag & OPOST) == (staged.c_oflag & OPOST) &&
         read_back.c_cc[VMIN] == staged.c_cc[VMIN] && read_back.c_cc[VTIME] == staged.c_cc[VTIME];
}

}  // namespace platform::serial
