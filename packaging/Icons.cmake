# SPDX-License-Identifier: MIT
# The icon's PNG files, rendered when the program is built: 16 and 32 pixels from the hand-drawn
# pictures, the larger sizes from the scalable drawing. Included from src/, whose library links
# the larger sizes in as Qt resources (":/icons/okurimo-<size>.png") for high-resolution screens;
# packaging/ installs them into the desktop's icon theme.
find_package(Qt6 REQUIRED COMPONENTS Svg)

add_executable(okurimo_render_icons
    ${PROJECT_SOURCE_DIR}/packaging/icons/RenderIcons.cpp
    ${PROJECT_SOURCE_DIR}/src/res/AppIcon.cpp)
target_include_directories(okurimo_render_icons PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(okurimo_render_icons PRIVATE Qt6::Gui Qt6::Svg)

set(OKURIMO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(OKURIMO_ICON_SIZES 16 32 48 64 128 256)
set(icon_files)
foreach(size ${OKURIMO_ICON_SIZES})
    list(APPEND icon_files ${OKURIMO_ICON_DIR}/okurimo-${size}.png)
endforeach()
set(icon_picture ${PROJECT_SOURCE_DIR}/packaging/icons/okurimo.svg)
add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:okurimo_render_icons> ${icon_picture} ${OKURIMO_ICON_DIR}
    DEPENDS okurimo_render_icons ${icon_picture}
    COMMENT "Rendering the icon"
    VERBATIM)

qt_add_resources(okurimo_ui "appicon"
    PREFIX /icons
    BASE ${OKURIMO_ICON_DIR}
    FILES ${OKURIMO_ICON_DIR}/okurimo-64.png
          ${OKURIMO_ICON_DIR}/okurimo-128.png
          ${OKURIMO_ICON_DIR}/okurimo-256.png)
set(OKURIMO_ICON_DIR ${OKURIMO_ICON_DIR} PARENT_SCOPE)
set(OKURIMO_ICON_SIZES ${OKURIMO_ICON_SIZES} PARENT_SCOPE)
