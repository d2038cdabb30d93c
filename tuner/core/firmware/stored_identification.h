// Recording in the settings store which firmware the modem named in its ATI3 answer.
#pragma once

#include <QByteArray>

namespace tuner {

// Replaces `modem` and `version` in the store by the values of the last identification-table row
// whose text occurs in `buffer`; when none occurs, both end up deleted. One save for the whole
// step, so it lands whole or not at all; a store that cannot be opened for writing is left as it
// is. Throws what EditStore throws.
void StoreIdentification(const QByteArray& buffer);

}  // namespace tuner
