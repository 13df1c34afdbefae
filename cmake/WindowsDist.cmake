# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows user gets (make windows-dist): kelvoran-update-tool-<version>-win64.zip and
# kelvoran-update-tool-<version>-win64-setup.exe in the build folder, made by
# scripts/windows-dist.sh from the two programs and res/windows/. The target runs every time, as
# cpack does, so that both carry the last commit's time. It waits for both programs, so a tree
# that lacks one still configures and builds.
if(NOT (TARGET kelvoran-update-tool AND TARGET kelvoran-update-cli))
    return()
endif()

set(KELVORAN_DIST_NAME kelvoran-update-tool-${PROJECT_VERSION}-win64)
set(KELVORAN_DIST_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/windows-dist.sh)
# The installer shows the window's own icon, which src/wingui makes.
set(KELVORAN_DIST_INPUTS
    $<TARGET_FILE:kelvoran-update-tool> $<TARGET_FILE:kelvoran-update-cli> ${CMAKE_STRIP}
    ${CMAKE_BINARY_DIR}/src/wingui/res/kelvoran-update-tool.ico)

add_custom_target(windows-dist
    COMMAND bash ${KELVORAN_DIST_SCRIPT} ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
            ${PROJECT_VERSION} ${KELVORAN_DIST_INPUTS}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${KELVORAN_DIST_NAME}.zip
               ${CMAKE_BINARY_DIR}/${KELVORAN_DIST_NAME}-setup.exe
    DEPENDS kelvoran-update-tool kelvoran-update-cli
    COMMENT "Making ${KELVORAN_DIST_NAME}.zip and ${KELVORAN_DIST_NAME}-setup.exe"
    VERBATIM)

# Each case makes the zip and the installer afresh in a folder of its own, with the same script.
set(KELVORAN_DIST_ARGUMENTS ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${KELVORAN_DIST_INPUTS})
add_test(NAME windows_dist_zip
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/check-zip.sh ${KELVORAN_DIST_ARGUMENTS})
add_test(NAME windows_dist_installer
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/check-installer.sh
            ${KELVORAN_DIST_ARGUMENTS})
set_tests_properties(windows_dist_zip windows_dist_installer PROPERTIES
    LABELS windows
    TIMEOUT 300)
