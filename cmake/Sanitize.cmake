# SPDX-License-Identifier: GPL-3.0-or-later
# AddressSanitizer and UndefinedBehaviorSanitizer over every target of the build. The first
# report ends the program, so a test that trips one fails instead of printing and passing.
option(KELVORAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KELVORAN_SANITIZE)
    set(KELVORAN_SANITIZE_FLAGS
        -fsanitize=address,undefined
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${KELVORAN_SANITIZE_FLAGS})
    add_link_options(${KELVORAN_SANITIZE_FLAGS})
endif()
