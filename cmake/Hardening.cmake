# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags over every target, taken from dpkg-buildflags as Debian builds its own
# packages: stack protector, fortified libc calls, read-only relocations bound at start. Stack-clash
# probes and control-flow protection (CET on x86) come on top where the compiler has them, as
# newer dpkg releases add them too. The build type keeps its own optimisation. Fortify needs an
# optimised build and hides faults from the sanitizers, so Debug, sanitizer and fuzzing builds go
# without.
option(KELVORAN_HARDEN "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(KELVORAN_DPKG_BUILDFLAGS dpkg-buildflags)
include(CheckCXXCompilerFlag)

function(kelvoran_get_hardening_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                "DEB_${kind}_MAINT_STRIP=-g -O2"
                ${KELVORAN_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

# The flags of FLAGS that the compiler takes without a complaint, in their order, into OUT.
function(kelvoran_get_supported_flags out)
    set(supported "")
    foreach(flag IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "KELVORAN_HAS${flag}" result)
        check_cxx_compiler_flag(${flag} ${result})
        if(${result})
            list(APPEND supported ${flag})
        endif()
    endforeach()
    set(${out} ${supported} PARENT_SCOPE)
endfunction()

string(TOUPPER "${CMAKE_BUILD_TYPE}" KELVORAN_BUILD_TYPE)
set(KELVORAN_HARDENED OFF)
if(KELVORAN_HARDEN AND KELVORAN_DPKG_BUILDFLAGS AND NOT KELVORAN_BUILD_TYPE STREQUAL "DEBUG"
   AND NOT KELVORAN_SANITIZE AND NOT KELVORAN_FUZZ)
    kelvoran_get_hardening_flags(CPPFLAGS KELVORAN_HARDENING_CPPFLAGS)
    kelvoran_get_hardening_flags(CXXFLAGS KELVORAN_HARDENING_CXXFLAGS)
    kelvoran_get_hardening_flags(LDFLAGS KELVORAN_HARDENING_LDFLAGS)
    kelvoran_get_supported_flags(KELVORAN_HARDENING_EXTRA_FLAGS
                                 -fstack-clash-protection -fcf-protection)
    add_compile_options(${KELVORAN_HARDENING_CPPFLAGS} ${KELVORAN_HARDENING_CXXFLAGS}
                        ${KELVORAN_HARDENING_EXTRA_FLAGS})
    add_link_options(${KELVORAN_HARDENING_LDFLAGS})
    string(JOIN " " shown ${KELVORAN_HARDENING_CPPFLAGS} ${KELVORAN_HARDENING_CXXFLAGS}
           ${KELVORAN_HARDENING_EXTRA_FLAGS} ${KELVORAN_HARDENING_LDFLAGS})
    message(STATUS "Hardening: ${shown}")
    set(KELVORAN_HARDENED ON)
endif()
