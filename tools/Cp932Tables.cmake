# SPDX-License-Identifier: MIT
# okurimo_add_cp932_tables(target): builds tools/GenerateCp932Tables, runs it to write the CP932
# tables from Qt's "windows-31j" codec (ICU) into the build tree, and lets the target's
# core/Cp932Codec.cpp include them. Call it in the folder that makes the target.
function(okurimo_add_cp932_tables target)
    if(NOT TARGET okurimo_cp932_generator)
        add_executable(okurimo_cp932_generator
                       ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateCp932Tables.cpp)
        target_link_libraries(okurimo_cp932_generator PRIVATE Qt6::Core)
        # A tool of the build, not part of the program: built plainly, whatever sanitizers or
        # fuzzing instrumentation the folder asks for.
        set_property(TARGET okurimo_cp932_generator PROPERTY COMPILE_OPTIONS -O2)
        set_property(TARGET okurimo_cp932_generator PROPERTY LINK_OPTIONS "")
    endif()
    # Included as "core/Cp932Tables.h", beside the core's own headers.
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/cp932)
    add_custom_command(OUTPUT ${dir}/core/Cp932Tables.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/core
        COMMAND okurimo_cp932_generator ${dir}/core/Cp932Tables.h
        DEPENDS okurimo_cp932_generator
        COMMENT "Generating the CP932 tables from ICU"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/core/Cp932Tables.h)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
