# `cpack -G DEB` in a build folder makes the Debian packages of what `cmake --install` puts in
# place, one per install component:
#   stagelume          the app, its data, desktop and autostart entries, icons, manual, udev rule;
#   stagelume-impress  the LibreOffice Impress plugin (only where it was built), the one part that
#                      needs LibreOffice's UNO libraries.
# The app recommends the plugin, which only suggests LibreOffice: a default install stays a tray
# app, and LibreOffice comes when the user asks for it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stagelume)
set(CPACK_PACKAGE_VENDOR "Stagelume")
set(CPACK_PACKAGE_CONTACT "Stagelume developers <stagelume@users.noreply.invalid>")
# Each package's description begins with its own synopsis line. CPack puts the summary in front
# of every description unless the summary is its own default, so that is the one given.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
# The install runs with DESTDIR and the real prefix, whatever prefix the build folder has, so that
# what is placed by absolute path (the autostart entry in /etc/xdg) lands in the package, not on
# the building machine.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries each package's binaries link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME stagelume)
set(CPACK_DEBIAN_APP_DESCRIPTION
    "Companion for the Varia Zodivozuz presentation remote\n\
Stagelume lives in the system tray and turns the Varia Zodivozuz remote into\n\
a presenter's tool: a pointer that follows the remote across the screens,\n\
blackout, slide show start and stop, cursor control with click and drag, the\n\
slide show's pen, and a lens with a magnifier.")
# Qt's platform plugins are loaded at run time, so no library scan finds them.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "qt6-qpa-plugins")
# A downloaded update is handed to the desktop with xdg-open, which every desktop has; recommended,
# it would bring Perl and some sixty packages of its own into a default install.
set(CPACK_DEBIAN_APP_PACKAGE_SUGGESTS "xdg-utils")
# Applies the udev rule to a receiver that is already plugged in.
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/stagelume.postinst
               ${PROJECT_BINARY_DIR}/package/app/postinst COPYONLY)
# The autostart entry is the one file in /etc: a change the admin made to it survives upgrades.
file(WRITE ${PROJECT_BINARY_DIR}/package/app/conffiles "/etc/xdg/autostart/stagelume-autostart.desktop\n")
set(CPACK_DEBIAN_APP_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/package/app/postinst
                                           ${PROJECT_BINARY_DIR}/package/app/conffiles)

set(CPACK_DEBIAN_IMPRESS_PACKAGE_NAME stagelume-impress)
set(CPACK_DEBIAN_IMPRESS_DESCRIPTION
    "LibreOffice Impress plugin for Stagelume\n\
With this plugin Stagelume drives LibreOffice Impress's slide show for the\n\
Varia Zodivozuz remote: start and stop, blackout and the slide show's pen.")
set(CPACK_DEBIAN_IMPRESS_PACKAGE_DEPENDS "stagelume (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_IMPRESS_PACKAGE_SUGGESTS "libreoffice-impress")
set(CPACK_DEBIAN_IMPRESS_PACKAGE_ENHANCES "libreoffice-impress")

set(SL_PACKAGES app)
if(TARGET stagelume-impress)
    list(APPEND SL_PACKAGES impress)
    set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "stagelume-impress")
endif()
set(CPACK_COMPONENTS_ALL ${SL_PACKAGES})

# Debian's places for each package's copyright, changelog and lintian overrides.
set(SL_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${SL_CHANGELOG}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/desktop/changelog > ${SL_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/desktop/changelog VERBATIM)
add_custom_target(sl_changelog ALL DEPENDS ${SL_CHANGELOG})
foreach(component IN LISTS SL_PACKAGES)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/copyright ${SL_CHANGELOG}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
# The Impress plugin finds LibreOffice's UNO libraries in LibreOffice's own program folder, where
# Debian keeps them.
if(TARGET stagelume-impress)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/lintian-overrides DESTINATION
            ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME stagelume-impress COMPONENT impress)
endif()
include(CPack)
