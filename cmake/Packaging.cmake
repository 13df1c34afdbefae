# SPDX-License-Identifier: GPL-3.0-or-later
# Install layout and the Debian package.
#
# The window and the command line both look for JapHugm.ini in the folder of their resolved
# executable, so the two executables and the file share a private folder and bin/ holds relative
# links to them. Every rule waits for its target or file, so a tree that lacks one still
# configures and builds.
include(GNUInstallDirs)

set(KELVORAN_APP_ID io.kelvoran.UpdateTool)
set(KELVORAN_ICON_NAME kelvoran-update-tool)
# Spelled out rather than CMAKE_INSTALL_LIBDIR: a program's own folder and udev's folder carry no
# multiarch part.
set(KELVORAN_PRIVATE_DIR lib/kelvoran-update-tool)
set(KELVORAN_UDEV_RULES_DIR lib/udev/rules.d)
set(KELVORAN_LINUX_RES ${CMAKE_CURRENT_SOURCE_DIR}/res/linux)
set(KELVORAN_ICONS ${CMAKE_CURRENT_SOURCE_DIR}/res/icons)
set(KELVORAN_TEXT_FILE ${CMAKE_CURRENT_SOURCE_DIR}/res/JapHugm.ini)

# What the package test expects to find, one word per part that is present.
set(KELVORAN_PACKAGED_PARTS "")

# A program, stripped as Debian strips it when the package is built: the compiler's notes in
# .comment and .note are removed as well, which CMake's own strip keeps.
function(kelvoran_install_program program destination)
    set_property(GLOBAL APPEND PROPERTY KELVORAN_PACKAGED_TARGETS ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${destination})
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(
                COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

function(kelvoran_install_beside_texts program)
    kelvoran_install_program(${program} ${KELVORAN_PRIVATE_DIR})
    install(CODE "
        set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin_dir}\")
        message(STATUS \"Installing: \${bin_dir}/${program}\")
        file(CREATE_LINK ../${KELVORAN_PRIVATE_DIR}/${program} \"\${bin_dir}/${program}\"
             SYMBOLIC)")
endfunction()

if(TARGET kelvoran-update-tool)
    kelvoran_install_beside_texts(kelvoran-update-tool)
    install(FILES ${KELVORAN_LINUX_RES}/${KELVORAN_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KELVORAN_LINUX_RES}/${KELVORAN_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    list(APPEND KELVORAN_PACKAGED_PARTS window)
endif()
if(TARGET kelvoran-update-cli)
    kelvoran_install_beside_texts(kelvoran-update-cli)
    list(APPEND KELVORAN_PACKAGED_PARTS kelvoran-update-cli)
endif()
if(EXISTS ${KELVORAN_TEXT_FILE} AND (TARGET kelvoran-update-tool OR TARGET kelvoran-update-cli))
    install(FILES ${KELVORAN_TEXT_FILE} DESTINATION ${KELVORAN_PRIVATE_DIR})
    list(APPEND KELVORAN_PACKAGED_PARTS texts)
endif()

if(EXISTS ${KELVORAN_ICONS}/${KELVORAN_ICON_NAME}.svg)
    install(FILES ${KELVORAN_ICONS}/${KELVORAN_ICON_NAME}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    list(APPEND KELVORAN_PACKAGED_PARTS icon)
endif()
if(IS_DIRECTORY ${KELVORAN_ICONS}/hicolor)
    install(DIRECTORY ${KELVORAN_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
            FILES_MATCHING PATTERN "${KELVORAN_ICON_NAME}.png")
    list(APPEND KELVORAN_PACKAGED_PARTS icon-sizes)
endif()

# Manual pages and the changelog go in compressed, as Debian's policy wants them.
find_program(KELVORAN_GZIP gzip)
function(kelvoran_install_compressed source name destination)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${KELVORAN_GZIP} -9 -n -f ${copy}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(${name}-compressed ALL DEPENDS ${copy}.gz)
    set_property(GLOBAL APPEND PROPERTY KELVORAN_PACKAGED_TARGETS ${name}-compressed)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

function(kelvoran_install_manual_page program)
    if(TARGET ${program} AND KELVORAN_GZIP)
        kelvoran_install_compressed(${KELVORAN_LINUX_RES}/${program}.1 ${program}.1
                                    ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endfunction()

if(TARGET kelvoran-devsim)
    kelvoran_install_program(kelvoran-devsim ${CMAKE_INSTALL_BINDIR})
    list(APPEND KELVORAN_PACKAGED_PARTS kelvoran-devsim)
endif()
kelvoran_install_manual_page(kelvoran-update-tool)
kelvoran_install_manual_page(kelvoran-update-cli)
kelvoran_install_manual_page(kelvoran-devsim)

install(FILES ${KELVORAN_LINUX_RES}/70-kelvoran-update-tool.rules
        DESTINATION ${KELVORAN_UDEV_RULES_DIR})
# The README holds the troubleshooting notes; copyright is in the machine-readable form.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${KELVORAN_LINUX_RES}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(KELVORAN_GZIP)
    kelvoran_install_compressed(${KELVORAN_LINUX_RES}/changelog changelog ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvoran-update-tool)
set(CPACK_PACKAGE_VENDOR Kelvoran)
set(CPACK_PACKAGE_CONTACT "Kelvoran Support <support@kelvoran.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "firmware updater for Kelvoran ESC, Zo-Ke and ORNIII devices")
# Lines kept short for the package's control file.
set(CPACK_PACKAGE_DESCRIPTION [=[
Writes new firmware into Kelvoran radio-control devices over USB serial:
ESC and Zo-Ke devices through their USB serial adapter, ORNIII devices
through their own USB port. The window shows whether the adapter is
attached and the device answers, reads the firmware version and sends an
update file with the progress in percent.

Also holds kelvoran-update-cli, the same updater for scripts and repair
benches; kelvoran-devsim, a simulated device for trying the program
without hardware; and a udev rule that lets the user at the seat open the
adapters and keeps ModemManager away from them.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the libraries the executables link, as dpkg-shlibdeps finds them; the
# X11 and offscreen window-system plugins ship inside libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Japanese texts need a font with Japanese glyphs (the small font first, the 56 MB one as its
# alternative), Qt's own dialogs their translation, and a Wayland session Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${KELVORAN_LINUX_RES}/postinst ${KELVORAN_LINUX_RES}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Read by cpack, which gives every time in the package the last commit's.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackageSourceDate.cmake)
set(CPACK_KELVORAN_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
include(CPack)

# The package test: builds the .deb, unpacks it and runs the programs from there.
add_library(kelvoran_title_probe MODULE tests/package/title-probe/WindowTitleProbe.cpp)
target_link_libraries(kelvoran_title_probe PRIVATE Qt6::Gui)
set(KELVORAN_PROBE_PLUGIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/tests/package/qt-plugins)
set_target_properties(kelvoran_title_probe PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${KELVORAN_PROBE_PLUGIN_DIR}/generic)

add_test(NAME package_deb
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-package.sh
            ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
string(REPLACE ";" " " KELVORAN_PACKAGED_WORDS "${KELVORAN_PACKAGED_PARTS}")
set_tests_properties(package_deb PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 180
    LABELS package
    ENVIRONMENT "KELVORAN_PACKAGED_PARTS=${KELVORAN_PACKAGED_WORDS};KELVORAN_PROBE_PLUGIN_DIR=${KELVORAN_PROBE_PLUGIN_DIR};KELVORAN_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};KELVORAN_HARDENED=${KELVORAN_HARDENED};KELVORAN_CXX_COMPILER=${CMAKE_CXX_COMPILER};KELVORAN_SANITIZED=${KELVORAN_SANITIZE}")

# The same sources built in another folder give the same package. It builds the packaged
# programs a second time, on two of the test run's processors; not for the sanitizers' build,
# which is never packaged.
if(NOT KELVORAN_SANITIZE)
    set(KELVORAN_REPRODUCIBLE_JOBS 2)
    get_property(KELVORAN_PACKAGED_TARGETS GLOBAL PROPERTY KELVORAN_PACKAGED_TARGETS)
    string(REPLACE ";" " " KELVORAN_PACKAGED_TARGET_WORDS "${KELVORAN_PACKAGED_TARGETS}")
    add_test(NAME package_reproducible
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-reproducible.sh
                ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CPACK_COMMAND}
                ${KELVORAN_REPRODUCIBLE_JOBS}
                -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
                "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}" -DKELVORAN_HARDEN=${KELVORAN_HARDEN})
    set_tests_properties(package_reproducible PROPERTIES
        SKIP_RETURN_CODE 77
        TIMEOUT 1800
        PROCESSORS ${KELVORAN_REPRODUCIBLE_JOBS}
        LABELS package
        ENVIRONMENT "KELVORAN_PACKAGED_TARGETS=${KELVORAN_PACKAGED_TARGET_WORDS};KELVORAN_HARDENED=${KELVORAN_HARDENED}")
endif()
