# Installs the desktop files under ROOT with the prefix PREFIX and checks the menu entry (KWin
# gives its fake input and screenshots to the program whose path Exec names in full) and where the
# autostart entry went.
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${PREFIX}
                        -P ${INSTALL_SCRIPT}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the install failed: ${status}")
endif()
file(READ ${ROOT}${PREFIX}/share/applications/stagelume.desktop entry)
foreach(line "Exec=${PREFIX}/bin/stagelume" "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input"
             "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the installed menu entry lacks \"${line}\":\n${entry}")
    endif()
endforeach()
# The autostart entry: the system's autostart folder for a /usr install, the prefix's own otherwise.
if(PREFIX STREQUAL "/usr")
    set(autostart ${ROOT}/etc/xdg/autostart/stagelume-autostart.desktop)
else()
    set(autostart ${ROOT}${PREFIX}/etc/xdg/autostart/stagelume-autostart.desktop)
endif()
if(NOT EXISTS ${autostart})
    file(GLOB_RECURSE installed RELATIVE ${ROOT} ${ROOT}/*)
    message(FATAL_ERROR "no autostart entry at ${autostart}; installed: ${installed}")
endif()
file(REMOVE_RECURSE ${ROOT})
