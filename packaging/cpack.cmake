# The Debian package of both programs. Its dependencies on libraries come from the shared
# libraries the programs link (dpkg-shlibdeps), so they cannot drift from the build; only what
# no binary links by name is listed by hand.
# scripts/package builds what the package holds; packing must not build the tests as well.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ovrelin")
set(CPACK_PACKAGE_CONTACT "Ovrelin <support@vyro.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ovrelin: tuner and firmware installer for Zentrik modems")
set(CPACK_PACKAGE_DESCRIPTION
    "Two desktop programs in Russian for owners of Zentrik external serial V.90/V.92 modems:
dial, the modem tuner, reads and writes the modem's setting groups over AT commands and keeps
the user init string; fwsetup, the firmware installer, prepares firmware images from a
distribution folder and starts the flashing utility. modemsim simulates a modem on a
pseudo-terminal for trying the tuner without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VYRO_BETA_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time, so dpkg-shlibdeps cannot see them: the windows' font, Qt's own
# Russian translation (standard buttons and dialogs), and the "open" verb of the shell (help,
# web links, documents).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The installer starts the flashing utility, a Windows program, with it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
