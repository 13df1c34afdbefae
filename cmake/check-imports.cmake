# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# A Windows program runs alone only when every DLL it imports comes with Windows: the compiler's
# runtime (libstdc++, libgcc, winpthread) must be linked in, not left as a DLL to ship.
# cmake -D OBJDUMP=<objdump> -D PROGRAM=<file.exe> -P check-imports.cmake
set(system_dlls
    kernel32 user32 gdi32 comctl32 comdlg32 advapi32 setupapi cfgmgr32 bcrypt shell32 msvcrt
    ole32 oleaut32 uxtheme shlwapi shcore version imm32 winmm ws2_32 dwmapi ntdll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
    OUTPUT_VARIABLE dump ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${error}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
if(NOT names)
    message(FATAL_ERROR "${PROGRAM} names no DLL: not a Windows program?")
endif()
set(foreign "")
foreach(name IN LISTS names)
    string(REPLACE "DLL Name: " "" dll "${name}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" stem "${lower}")
    if(NOT stem IN_LIST system_dlls AND NOT stem MATCHES "^api-ms-win-")
        list(APPEND foreign ${dll})
    endif()
endforeach()
if(foreign)
    list(JOIN foreign ", " foreign)
    # The leading space keeps CMake from wrapping the line, which it would do at a place that
    # depends on the length of the build folder's path.
    message(FATAL_ERROR " ${PROGRAM} imports ${foreign}, which Windows does not have")
endif()
string(REPLACE "DLL Name: " "" names "${names}")
message(STATUS "${PROGRAM} imports only system DLLs: ${names}")
