# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stagelume)
set(CPACK_PACKAGE_VENDOR "Stagelume")
set(CPACK_PACKAGE_CONTACT "Stagelume developers <stagelume@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion for the Varia Zodivozuz presentation remote")
set(CPACK_PACKAGE_DESCRIPTION
    "Stagelume lives in the system tray and turns the Varia Zodivozuz remote into a presenter's\n\
tool: a pointer that follows the remote across the screens, blackout, slide show start and\n\
stop, cursor control with click and drag, the slide show's pen, and a lens with a magnifier.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links are found by dpkg-shlibdeps; Qt's platform and picture plugins
# are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-impress")
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
