# SPDX-License-Identifier: MIT
# okurimo_add_cp932_tables(target): builds tools/GenerateCp932Tables, runs it to write the CP932
# tables from Qt's "windows-31j" codec (ICU) into the build tree, and lets the target's
# core/Cp932Codec.cpp include them. Call it in the folder that makes the target.
function(okurimo_add_cp932_tables target)
    if(NOT TARGET okurimo_cp932_generator)
        add_executable(okurimo_cp932_generator ${PROJECT_SOURCE_DIR}/tools/GenerateCp932Tables.cpp)
        target_link_libraries(okurimo_cp932_generator PRIVATE Qt6::Core)
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/cp932)
    add_custom_command(OUTPUT ${dir}/Cp932Tables.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:okurimo_cp932_generator> ${dir}/Cp932Tables.h
        DEPENDS okurimo_cp932_generator
        COMMENT "Generating the CP932 tables from ICU"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/Cp932Tables.h)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
