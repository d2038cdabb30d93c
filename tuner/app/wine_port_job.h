// dial --wine-port: Wine's COM port of the same number as the chosen modem's made a link to that
// port's stable device, so that the flashing utility, a Windows program, reaches the modem.
#pragma once

#include <QTextStream>

namespace tuner {

// Makes $WINEPREFIX's (else ~/.wine's) dosdevices/comN name the stable device of the chosen
// modem's COM port N, and says what it did in `out`. A link that names another device is kept
// unless `force`; with `dry_run` it says what it would do and changes nothing. Returns 0 when
// the link names the modem (or would); throws platform::Error with the reason, having changed
// nothing, when it does not.
int RunWinePort(bool force, bool dry_run, QTextStream& out);

}  // namespace tuner
