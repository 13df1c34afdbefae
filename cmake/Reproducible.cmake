# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same programs wherever they are built. The source and build folders
# become "." in the debug information and in file-name macros: the debug information feeds the
# build id, which stays in the stripped programs. The resources carry no file times, which depend
# on when the sources were checked out. Debug builds keep the full paths for the debugger.
string(TOUPPER "${CMAKE_BUILD_TYPE}" kelvoran_build_type)
if(NOT kelvoran_build_type STREQUAL "DEBUG")
    # The later map wins, and the build folder may lie inside the source folder.
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
set(CMAKE_AUTORCC_OPTIONS --format-version 1)
