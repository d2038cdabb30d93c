// fwscramble SOURCE TARGET: scrambles a firmware image with the installer's key (the built-in
// one, or VYRO_FIRMWARE_KEY), for test images and demo distributions. Mixing is symmetric, so
// the same run on a scrambled image gives the plain image back.
#include <cstdio>
#include <exception>

#include "installer/firmware/byte_files.h"
#include "installer/firmware/image_descrambler.h"
#include "installer/firmware/scramble_key.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fwscramble SOURCE TARGET\n");
    return 2;
  }
  try {
    installer::DescrambleImage(installer::RealFileSystem(), QString::fromLocal8Bit(argv[1]),
                               QString::fromLocal8Bit(argv[2]), installer::KeyInForce());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fwscramble: %s\n", e.what());
    return 1;
  }
  return 0;
}
