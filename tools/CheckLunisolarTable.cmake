# SPDX-License-Identifier: MIT
# Runs the lunisolar table's generator into DIR and compares its table with the one kept (KEPT).
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${GENERATOR} ${DIR}/LunisolarTable.cpp ${DIR}/events.txt
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the lunisolar table's generator failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/LunisolarTable.cpp ${KEPT}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${KEPT} differs from what the generator makes now (${DIR}); "
                        "copy the new table over it if the change is meant")
endif()
