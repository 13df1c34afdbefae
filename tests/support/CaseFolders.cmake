# SPDX-License-Identifier: GPL-3.0-or-later
# Every CTest case runs with a home, XDG folders and a TMPDIR of its own under one folder of the
# build, so that nothing a case or the programs it starts write lands in the user's home or in
# /tmp. Read when configuring and again by CTest when it names the discovered cases.

# The folder of one case: the start of its name made safe for a path, and a hash of the whole
# name so that names that differ only in what was replaced or cut keep folders apart.
function(kelvoran_case_folder out cases_dir case)
    string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" name "${case}")
    string(SUBSTRING "${name}" 0 80 name)
    string(MD5 hash "${case}")
    string(SUBSTRING ${hash} 0 8 hash)
    set(${out} ${cases_dir}/${name}-${hash} PARENT_SCOPE)
endfunction()

# The environment that points every writer into the case's folder. XDG_*_HOME are set too, as
# the user's own values would otherwise win over HOME.
function(kelvoran_case_environment out folder)
    set(${out}
        HOME=${folder}/home
        XDG_CONFIG_HOME=${folder}/home/.config
        XDG_CACHE_HOME=${folder}/home/.cache
        XDG_DATA_HOME=${folder}/home/.local/share
        XDG_STATE_HOME=${folder}/home/.local/state
        XDG_RUNTIME_DIR=${folder}/runtime
        TMPDIR=${folder}/tmp
        PARENT_SCOPE)
endfunction()

# Read by CTest: the discovered cases given their folders after the environment they share, and
# their folders listed.
macro(kelvoran_give_cases_folders cases_dir cases shared_environment)
    foreach(case IN ITEMS ${cases})
        kelvoran_case_folder(folder ${cases_dir} "${case}")
        kelvoran_case_environment(case_environment ${folder})
        set_tests_properties("${case}" PROPERTIES
            ENVIRONMENT "${shared_environment};${case_environment}"
            FIXTURES_REQUIRED kelvoran_case_folders)
        list(APPEND kelvoran_case_folder_list ${folder})
    endforeach()
endmacro()
