# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it builds the package: every file time in the package and the archive's own
# times become SOURCE_DATE_EPOCH, so the same sources give the same package byte for byte. The
# time is the last commit's, or outside a git checkout the changelog's latest entry's; a time
# already given in the environment is kept, as the reproducible-builds rules say.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_KELVORAN_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE kelvoran_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    if(NOT kelvoran_source_date MATCHES "^[0-9]+$")
        execute_process(COMMAND dpkg-parsechangelog -S Timestamp
                                -l ${CPACK_KELVORAN_SOURCE_DIR}/res/linux/changelog
                        OUTPUT_VARIABLE kelvoran_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
    endif()
    if(kelvoran_source_date MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${kelvoran_source_date})
    endif()
endif()
