# The Debian package, built by CPack (scripts/package): its files are what `cmake --install` puts
# under /usr, its dependencies are computed by dpkg-shlibdeps from the libraries the binary links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lane-defence)
set(CPACK_PACKAGE_VENDOR "Five Lanes Studio")
set(CPACK_PACKAGE_CONTACT "${LANE_MAINTAINER}")
# The description is debian/control's, undone from its folded form (CPack folds it again).
file(READ ${CMAKE_SOURCE_DIR}/debian/control control)
if(NOT control MATCHES "\nDescription: ([^\n]+)\n(( [^\n]*\n)+)")
    message(FATAL_ERROR "debian/control: no Description")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) \\.?" "\\1" description "${CMAKE_MATCH_2}")
string(STRIP "${description}" CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/control)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed into a staging folder with the real prefix, so that what the install writes into files
# (the manual page's paths) is where the package puts them.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(LANE_HOMEPAGE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LANE_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LANE_SYSTEM_FONT)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
include(CPack)
