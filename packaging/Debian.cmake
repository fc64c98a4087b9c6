# The Debian package, okurimo_<version>_<arch>.deb, made by `cpack -G DEB` in a Release build
# (scripts/package). The libraries come from dpkg-shlibdeps; the fonts and Qt's Japanese texts
# are what the Japanese interface needs but the binary does not link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME okurimo)
set(CPACK_PACKAGE_VENDOR "The Okurimo developers")
set(CPACK_PACKAGE_CONTACT "The Okurimo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month calendar with a short schedule for each day")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Okurimo shows one month as a grid of day cells, Sunday first, with a Japanese
interface. A click on a day number opens a small dialog to type a short
schedule for that day or to pick one from a list of stock phrases; one button
saves the month. The schedules are kept in plain Shift-JIS text files in
~/.local/share/okurimo, byte for byte the files of Okurimo's Windows
version.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OKURIMO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic | fonts-noto-cjk, fonts-ipafont-mincho | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
