// Turns a scrambled firmware image into the image the flashing utility loads.
#pragma once

#include <QString>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/scramble_key.h"

namespace installer {

// The largest image accepted. An image is the content of a modem's flash memory (a few hundred
// KiB to a couple of MiB in modems of this kind) written out as S-records, about 2.5 bytes of
// text per byte of flash: a few MiB at the very most. 16 MiB leaves room for any image to come,
// and keeps a wrong file (a disk image, a link to a device) from filling the firmware folder.
inline constexpr qint64 kMaxImageBytes = 16LL * 1024 * 1024;

// Reads `source` and replaces `target` with every byte mixed by the running key: the output has
// exactly as many bytes as the input. Works in large chunks so that a big image goes about as
// fast as a copy. The first failing file operation throws and leaves `target` as it was; so does
// a source larger than kMaxImageBytes, refused before anything is written.
void DescrambleImage(FileSystem& files, const QString& source, const QString& target,
                     const ScrambleKey& key);

}  // namespace installer
