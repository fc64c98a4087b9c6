# SPDX-License-Identifier: MIT
# The lunisolar table (src/core/LunisolarTable.cpp) is kept as source, so that building the
# program needs no ephemeris. okurimo_add_lunisolar_checks() builds its generator on Debian's
# libnova and adds two tests: "lunisolartable" regenerates the table and fails when it differs
# from the one kept, and "lunisolarevents" checks the new moons and principal terms it came from
# against PyEphem. To renew the table after changing the generator:
#   okurimo_lunisolar_generator src/core/LunisolarTable.cpp
function(okurimo_add_lunisolar_checks)
    find_path(NOVA_INCLUDE_DIR libnova/lunar.h REQUIRED)
    find_library(NOVA_LIBRARY nova REQUIRED)
    add_executable(okurimo_lunisolar_generator
                   ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateLunisolarTable.cpp)
    target_include_directories(okurimo_lunisolar_generator PRIVATE ${NOVA_INCLUDE_DIR})
    target_link_libraries(okurimo_lunisolar_generator PRIVATE ${NOVA_LIBRARY})
    # A tool of the build, not part of the program: built plainly and optimised (the full lunar
    # theory is slow), whatever sanitizers the build asks for.
    set_property(TARGET okurimo_lunisolar_generator PROPERTY COMPILE_OPTIONS
                 -O2 -Wall -Wextra -Wpedantic -Werror)
    set_property(TARGET okurimo_lunisolar_generator PROPERTY LINK_OPTIONS "")

    set(dir ${CMAKE_CURRENT_BINARY_DIR}/lunisolar)
    add_test(NAME lunisolartable
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:okurimo_lunisolar_generator>
                -DDIR=${dir} -DKEPT=${PROJECT_SOURCE_DIR}/src/core/LunisolarTable.cpp
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckLunisolarTable.cmake)
    set_tests_properties(lunisolartable PROPERTIES FIXTURES_SETUP lunisolar TIMEOUT 600)
    add_test(NAME lunisolarevents
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/tst_lunisolar_events.py
                ${dir}/events.txt)
    set_tests_properties(lunisolarevents PROPERTIES
        FIXTURES_REQUIRED lunisolar SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()
