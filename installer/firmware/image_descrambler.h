// Turns a scrambled firmware image into the image the flashing utility loads.
#pragma once

#include <QString>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/scramble_key.h"

namespace installer {

// Reads `source` and replaces `target` with every byte mixed by the running key: the output has
// exactly as many bytes as the input. Works in large chunks so that a big image goes about as
// fast as a copy. The first failing file operation throws and leaves `target` as it was.
void DescrambleImage(FileSystem& files, const QString& source, const QString& target,
                     const ScrambleKey& key);

}  // namespace installer
