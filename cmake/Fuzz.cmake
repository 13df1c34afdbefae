# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets for the readers of outside input (tests/fuzz), built with clang. Everything
# else in the build gets the coverage hooks and the sanitizers too, so a finding inside the core
# is caught where it happens.
option(KELVORAN_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(KELVORAN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KELVORAN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(KELVORAN_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(-fsanitize=fuzzer-no-link ${KELVORAN_FUZZ_SANITIZERS}
                        -fno-omit-frame-pointer)
    add_link_options(${KELVORAN_FUZZ_SANITIZERS})
endif()
