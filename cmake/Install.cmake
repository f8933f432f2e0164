# Installing Glintra like a desktop game, and its Debian package:
#   cmake --install build --prefix P     P/bin/glintra, P/bin/glintra-content, P/share/glintra/ (the package),
#                                        the desktop entry, the icons and the AppStream metainfo
#   cpack --config build/CPackConfig.cmake -B build/dist
# The program finds an installed package at ../share/glintra from its own folder, so the program goes to
# bin/ and the package to share/glintra/ whatever the prefix.
include_guard(GLOBAL)

set(GLINTRA_INSTALL_BIN bin)
set(GLINTRA_INSTALL_SHARE share)

# The application id (desktop entry, icon and metainfo names), maintainer and homepage come from the
# settings file; the version from the game's own constant.
file(READ ${PROJECT_SOURCE_DIR}/assets/settings.json GLINTRA_SETTINGS)
string(JSON GLINTRA_APP_ID GET "${GLINTRA_SETTINGS}" "app.packageId")
string(JSON GLINTRA_MAINTAINER GET "${GLINTRA_SETTINGS}" "app.maintainer")
string(JSON GLINTRA_HOMEPAGE GET "${GLINTRA_SETTINGS}" "app.socialPageUrl")
file(GLOB_RECURSE GLINTRA_CONFIG_HEADER ${PROJECT_SOURCE_DIR}/src/GameConfig.h)
list(GET GLINTRA_CONFIG_HEADER 0 GLINTRA_CONFIG_HEADER)
file(STRINGS "${GLINTRA_CONFIG_HEADER}" GLINTRA_VERSION_LINE REGEX "DEV_VERSION = \"[0-9.]+\"")
if(NOT GLINTRA_VERSION_LINE MATCHES "\"([0-9.]+)\"")
    message(FATAL_ERROR "no DEV_VERSION found in GameConfig.h under src/")
endif()
set(GLINTRA_VERSION ${CMAKE_MATCH_1})

# The icons, drawn by the art kit at every theme size: build/icons/hicolor/<size>x<size>/apps/<id>.png.
set(GLINTRA_ICON_THEME ${CMAKE_BINARY_DIR}/icons/hicolor)
set(GLINTRA_ICON_STAMP ${CMAKE_BINARY_DIR}/icons/icons.stamp)
add_custom_command(OUTPUT ${GLINTRA_ICON_STAMP}
    COMMAND glintra-app-icon --out ${GLINTRA_ICON_THEME} --name ${GLINTRA_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${GLINTRA_ICON_STAMP}
    DEPENDS glintra-app-icon
    COMMENT "Drawing the application icons into ${GLINTRA_ICON_THEME}"
    VERBATIM)
add_custom_target(app-icons ALL DEPENDS ${GLINTRA_ICON_STAMP})

set(GLINTRA_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${GLINTRA_APP_ID}.desktop)
set(GLINTRA_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${GLINTRA_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/glintra.desktop.in ${GLINTRA_DESKTOP_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/glintra.metainfo.xml.in ${GLINTRA_METAINFO_FILE} @ONLY)

# The programs. The server joins them once it is built.
install(TARGETS glintra_main glintra-content RUNTIME DESTINATION ${GLINTRA_INSTALL_BIN})
if(TARGET glintra-server)
    install(TARGETS glintra-server RUNTIME DESTINATION ${GLINTRA_INSTALL_BIN})
endif()

# The application package exactly as the build lays it out beside build/glintra.
install(DIRECTORY ${CMAKE_BINARY_DIR}/package/ DESTINATION ${GLINTRA_INSTALL_SHARE}/glintra)

install(FILES ${GLINTRA_DESKTOP_FILE} DESTINATION ${GLINTRA_INSTALL_SHARE}/applications)
install(FILES ${GLINTRA_METAINFO_FILE} DESTINATION ${GLINTRA_INSTALL_SHARE}/metainfo)
install(DIRECTORY ${GLINTRA_ICON_THEME} DESTINATION ${GLINTRA_INSTALL_SHARE}/icons FILES_MATCHING PATTERN "*.png")

# The Debian package. Library dependencies come from dpkg-shlibdeps' scan of the installed programs;
# the fonts the game looks up through fontconfig at run time are no libraries, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glintra)
set(CPACK_PACKAGE_VERSION ${GLINTRA_VERSION})
set(CPACK_PACKAGE_VENDOR Glintra)
set(CPACK_PACKAGE_CONTACT "${GLINTRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual pixel-art puzzle game")
# Lines of the long description stay under 80 characters, as Debian's tools expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Every level is a pixel-art picture whose pixels are won back group by group\n"
    "in a four-column falling-tile game. A world map of ten-level sections, bonus\n"
    "stages, hearts that regrow on the real clock, button skins and nine languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLINTRA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-cjk, fonts-thai-tlwg")
include(CPack)
