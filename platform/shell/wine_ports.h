// Wine's COM ports. A Windows program under Wine opens COMn through the link comn in the
// prefix's dosdevices folder, which names the Unix device behind it. By default Wine's com1-com4
// name /dev/ttyS0-3, so a modem on a USB adapter is behind no COM number of Wine's until a link
// names its stable device.
//
// Nothing here creates or changes anything outside dosdevices: not the prefix, not the folder,
// not a file that stands where a link should.
#pragma once

#include <QString>

namespace platform::shell {

// Wine's prefix: $WINEPREFIX when it is set and not empty, else ~/.wine. As given: it is
// checked by WinePortChangeFor().
QString WinePrefix();

// The link of COM`com` in `prefix`: <prefix>/dosdevices/com<com>.
QString WineComLink(const QString& prefix, int com);

struct WinePortChange {
  enum class Kind {
    kCreate,     // no link yet
    kReplace,    // a link to something else, replaced (another device only with force)
    kUnchanged,  // the link names the device already
  };
  Kind kind = Kind::kCreate;
  QString link;      // <prefix>/dosdevices/com<n>
  QString device;    // what the link is to name
  QString previous;  // what it named before, as written (kReplace, kUnchanged)
};

// What making COM`com` of `prefix` name `device` takes; reads only. A link that names another
// device is replaced only with `force`; one that names the same device by another path (an
// arrival-order node of the adapter) is replaced without it. Throws platform::Error with a
// Russian message, and changes nothing, when the device or the prefix is not an absolute path,
// when the prefix does not exist, is not a folder or has no dosdevices folder, when comN is a
// regular file or anything else but a link, when it names another device without `force`, and
// when dosdevices may not be written for a change.
WinePortChange WinePortChangeFor(const QString& prefix, int com, const QString& device, bool force);

// Makes the change: a new link, or a link made beside the old one and renamed over it, so that
// comN is never missing in between. Throws platform::Error when the system refuses.
void ApplyWinePortChange(const WinePortChange& change);

// True when some comN link of `prefix` names a stable device (/dev/serial/by-id/... or
// /dev/serial/by-path/...), as `dial --wine-port` makes one for a modem on an adapter: Wine's
// own links name kernel nodes (ttyS, and ttyUSB in the order adapters arrive).
bool HasStableComLink(const QString& prefix);

}  // namespace platform::shell
