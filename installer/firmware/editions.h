// The two firmware editions that the installer can prepare, and which of them the user chose.
#pragma once

namespace installer {

struct Edition {
  const char* scrambled_image;  // in the firmware folder, as shipped
  const char* image;            // in the firmware folder, for the flashing utility
  const char* description;      // the edition's name in Flashcom.ini
};

inline constexpr Edition kQirelEdition{"qe_beta35.bin", "qe_beta35.s37", "Qirel Edition Beta35"};
inline constexpr Edition kXandorEdition{"xe_beta35.bin", "xe_beta35.s37", "Xandor Edition Beta35"};

struct EditionChoice {
  bool qirel = false;
  bool xandor = false;
  int Count() const { return int{qirel} + int{xandor}; }
};

}  // namespace installer
