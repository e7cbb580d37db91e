# The panel host's renderer (panelhost/render.cpp) and the artwork generator
# (tools/artwork/), built where cairo links for the target. The generator runs
# at build time and writes one BMP per bitmap id of the module into
# ${KORVAN_BITMAP_DIR}, where the renderer finds them by id.
set(KORVAN_RENDER OFF)
if(WIN32)
    return()  # not on the Windows build yet
endif()
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo fontconfig)
    if(CAIRO_FOUND)
        include(CheckCXXSourceCompiles)
        set(CMAKE_REQUIRED_INCLUDES ${CAIRO_INCLUDE_DIRS})
        set(CMAKE_REQUIRED_LIBRARIES ${CAIRO_LINK_LIBRARIES})
        check_cxx_source_compiles("#include <cairo.h>
int main() { return cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1) == nullptr; }" KORVAN_CAIRO_LINKS)
        unset(CMAKE_REQUIRED_INCLUDES)
        unset(CMAKE_REQUIRED_LIBRARIES)
        if(KORVAN_CAIRO_LINKS)
            set(KORVAN_RENDER ON)
        endif()
    endif()
endif()
if(NOT KORVAN_RENDER)
    message(STATUS "cairo does not link for this target: no renderer, no artwork generator")
    return()
endif()

set(KORVAN_BITMAP_DIR ${CMAKE_BINARY_DIR}/resources/bitmaps)

add_library(panelhost_render STATIC panelhost/render.cpp panelhost/window_art.cpp)
target_link_libraries(panelhost_render PUBLIC panelhost_lib PkgConfig::CAIRO)
target_compile_definitions(panelhost_render PRIVATE KORVAN_BITMAP_DIR="${KORVAN_BITMAP_DIR}")
target_link_libraries(panelhost PRIVATE panelhost_render)
target_compile_definitions(panelhost PRIVATE KORVAN_RENDER=1)

# Every file of the generator but its program: the toolkit, the gauge
# reading, the generic drawing and one file per gauge family.
file(GLOB ARTWORK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artwork/*.cpp)
list(FILTER ARTWORK_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(korvan_artwork STATIC ${ARTWORK_SOURCES})
target_link_libraries(korvan_artwork PUBLIC panelhost_render)
add_executable(artwork tools/artwork/main.cpp)
target_link_libraries(artwork PRIVATE korvan_artwork korvan_module)

# Every build regenerates the bitmaps from the module's definitions, so the
# artwork follows each gauge as it is written.
add_custom_command(OUTPUT ${KORVAN_BITMAP_DIR}/index.txt
    COMMAND artwork --out ${KORVAN_BITMAP_DIR}
    DEPENDS artwork
    COMMENT "Drawing the module's bitmaps")
add_custom_target(bitmaps ALL DEPENDS ${KORVAN_BITMAP_DIR}/index.txt)
add_dependencies(panelhost bitmaps)

# The panels' window backgrounds (tools/panel_art/), drawn from their
# placements: the sample aircraft panel staged whole in
# ${KORVAN_PANEL_DIR}/package (its panel.cfg beside its bitmaps, the folder
# scripts/package ships) and the embedded default panel's in .../default,
# where the panel host looks for them.
set(KORVAN_PANEL_DIR ${CMAKE_BINARY_DIR}/panels)
add_executable(panel_art tools/panel_art/main.cpp)
target_link_libraries(panel_art PRIVATE korvan_artwork korvan_module)
target_include_directories(panel_art PRIVATE ${CMAKE_SOURCE_DIR})
add_custom_command(OUTPUT ${KORVAN_PANEL_DIR}/package/panel.cfg ${KORVAN_PANEL_DIR}/default/stamp
    COMMAND panel_art --panel ${CMAKE_SOURCE_DIR}/package/panel.cfg --out ${KORVAN_PANEL_DIR}/package
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/package/panel.cfg ${KORVAN_PANEL_DIR}/package/panel.cfg
    COMMAND panel_art --panel ${CMAKE_SOURCE_DIR}/panelhost/defaults/panel.cfg --out ${KORVAN_PANEL_DIR}/default
    COMMAND ${CMAKE_COMMAND} -E touch ${KORVAN_PANEL_DIR}/default/stamp
    DEPENDS panel_art ${KORVAN_BITMAP_DIR}/index.txt ${CMAKE_SOURCE_DIR}/package/panel.cfg
        ${CMAKE_SOURCE_DIR}/panelhost/defaults/panel.cfg
    COMMENT "Drawing the panels' window backgrounds")
add_custom_target(panel_backgrounds ALL DEPENDS ${KORVAN_PANEL_DIR}/package/panel.cfg ${KORVAN_PANEL_DIR}/default/stamp)
add_dependencies(panel_backgrounds bitmaps)
target_compile_definitions(panelhost PRIVATE KORVAN_DEFAULT_PANEL_DIR="${KORVAN_PANEL_DIR}/default")
add_dependencies(panelhost panel_backgrounds)
