# SPDX-License-Identifier: MIT
# A Debian package of the window, the command line and the data: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VERSION ${VELQUOR_VERSION})
set(CPACK_PACKAGE_VENDOR Tamsirel)
set(CPACK_PACKAGE_CONTACT "Tamsirel <velquor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese dictionary of pinyin and strokes")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds characters by pinyin, converts Chinese text to pinyin with or without tones,\n\
and counts strokes, from data made from Unicode's Unihan database. Includes\n\
velquor-cli, the same lookups for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velquor.org/)
# Shared libraries (Qt 6 and the C++ runtime) are found by dpkg-shlibdeps; what the programs load
# at run time is named here: Qt's platform plugins, and fonts that draw Chinese and the Kai title.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk, fonts-arphic-ukai")
include(CPack)
