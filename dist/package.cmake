# The Debian package, built by CPack (scripts/package): its files are what `cmake --install` puts
# under /usr, its dependencies are computed by dpkg-shlibdeps from the libraries the binary links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lane-defence)
set(CPACK_PACKAGE_VENDOR "Five Lanes Studio")
set(CPACK_PACKAGE_CONTACT "${LANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "zombie defence game on five lanes")
# Kept to lines of less than 80 characters, as the package's description is shown.
set(CPACK_PACKAGE_DESCRIPTION [[
Zombies walk left along five lanes. Spend battle money on soldiers that
shoot, bombs and a money maker to hold them off; a zombie that walks off
the field costs one of three lives.

Around the battles stands a small campaign: ten levels opened by the player
level and paid for with energy that refills with real time, twenty quest
battles, upgrades for every soldier type and a shop, all kept in one local
save. Played with the mouse or a touch screen.]])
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
