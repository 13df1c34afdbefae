# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# The layers of src, bottom first; each includes only from itself and the layers it names:
#   common < platform < serial < link < update; ui (the texts, which the runs' ends show) on
#   common and platform, below update; app above them all; gui, wingui and cli on top, never
#   including each other; the simulator takes what it models from the core, never a front end.
# Only the platform layer includes system headers; only the windows include their toolkit, and
# the command line its two header-only libraries.
# cmake -D SOURCE_DIR=<tree> [-D STAMP=<file>] -P check-layers.cmake
set(below_src/common "")
set(below_src/platform "common")
set(below_src/serial "common|platform")
set(below_src/link "common|platform|serial")
set(below_src/update "common|platform|serial|link|ui")
set(below_src/ui "common|platform")
set(below_src/app "common|platform|serial|link|update|ui")
set(below_src/gui "common|platform|serial|link|update|ui|app")
set(below_src/wingui "common|platform|serial|link|update|ui|app")
set(below_src/cli "common|platform|serial|link|update|ui|app")
set(below_sim "common|platform|serial|link|update|ui|app")
set(layers common platform serial link update ui app gui wingui cli)
list(TRANSFORM layers PREPEND "src/")
list(APPEND layers sim)
set(all_layers "common|platform|serial|link|update|ui|app|gui|wingui|cli|sim")

# Angle-bracket includes the portable layers may use: the standard library's own names carry no
# dot and no slash; Qt's do not either, so they are named apart.
set(portable "src/common;src/serial;src/link;src/update;src/ui;src/app;src/cli")
set(libraries_src/cli "CLI/CLI\\.hpp|nlohmann/json\\.hpp")

function(check_source layer source)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(REGEX REPLACE "^src/" "" self ${layer})
    set(allowed "${self}|${below_${layer}}")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(include ${includes})
        string(STRIP "${include}" include)
        if(include MATCHES "\"(${all_layers})/" AND NOT include MATCHES "\"(${allowed})/")
            string(APPEND faults "\n  ${name}: ${include} runs back up")
        elseif(include MATCHES "\"src/" OR (layer MATCHES "^src/" AND include MATCHES "\"sim/"))
            string(APPEND faults "\n  ${name}: ${include} runs back up")
        endif()
        if(layer IN_LIST portable AND include MATCHES "<([^>]+)>")
            set(header ${CMAKE_MATCH_1})
            if(header MATCHES "^Q" OR header MATCHES "[./]")
                if(NOT header MATCHES "^(${libraries_${layer}})$")
                    string(APPEND faults "\n  ${name}: ${include} belongs to the platform layer")
                endif()
            endif()
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer ${layers})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(source ${sources})
        check_source(${layer} ${source})
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "includes across the layers:${faults}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
