# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Each layer of src includes only from itself and the layers below it: the shared types (common)
# and the platform layer from nothing above them, the core (app, ui, serial,
# link, update) from neither front end, the window and the console not from each other, the
# simulator from neither front end. The build keeps Qt Widgets and the simulator out of the core.
# cmake -D SOURCE_DIR=<tree> -P check-layers.cmake
set(layers "src/common" "src/platform" "src/app" "src/ui" "src/serial" "src/link" "src/update" "src/gui" "src/cli" "sim")
set(forbidden_src/common "platform|serial|link|update|ui|app|gui|cli")
set(forbidden_src/platform "serial|link|update|ui|app|gui|cli")
set(forbidden_src/app "gui|cli")
set(forbidden_src/ui "gui|cli")
set(forbidden_src/serial "gui|cli")
set(forbidden_src/link "gui|cli")
set(forbidden_src/update "gui|cli")
set(forbidden_src/gui "cli")
set(forbidden_src/cli "gui")
set(forbidden_sim "gui|cli")

set(faults "")
foreach(layer ${layers})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden_${layer}})/")
        foreach(include ${includes})
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            string(STRIP "${include}" include)
            string(APPEND faults "\n  ${name}: ${include}")
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "includes across the layers:${faults}")
endif()
