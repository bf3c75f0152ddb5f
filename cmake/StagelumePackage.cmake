# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stagelume)
set(CPACK_PACKAGE_VENDOR "Stagelume")
set(CPACK_PACKAGE_CONTACT "Stagelume developers <stagelume@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion for the Varia Zodivozuz presentation remote")
set(CPACK_PACKAGE_DESCRIPTION
    "Stagelume lives in the system tray and turns the Varia Zodivozuz remote into\n\
a presenter's tool: a pointer that follows the remote across the screens,\n\
blackout, slide show start and stop, cursor control with click and drag, the\n\
slide show's pen, and a lens with a magnifier.")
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
# Debian's places for the copyright, the changelog and the one lintian override: the Impress plugin
# finds LibreOffice's UNO libraries in LibreOffice's own program folder, where Debian keeps them.
set(SL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/stagelume)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/copyright DESTINATION ${SL_DOC_DIR})
set(SL_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${SL_CHANGELOG}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/desktop/changelog > ${SL_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/desktop/changelog VERBATIM)
add_custom_target(sl_changelog ALL DEPENDS ${SL_CHANGELOG})
install(FILES ${SL_CHANGELOG} DESTINATION ${SL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/lintian-overrides DESTINATION
        ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME stagelume)
include(CPack)
