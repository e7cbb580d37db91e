# BITMAP resources of the Windows module, from the index the artwork generator
# writes beside the bitmaps (its first word on each line is the id). The
# generator runs in the native build, which the project's scripts build first;
# KORVAN_BITMAP_DIR points elsewhere if need be.
set(KORVAN_BITMAP_DIR "${CMAKE_SOURCE_DIR}/build/native/resources/bitmaps" CACHE PATH
    "The bitmaps drawn by the native build's artwork generator")
set(BITMAP_INDEX "${KORVAN_BITMAP_DIR}/index.txt")
set(BITMAP_RC "${CMAKE_BINARY_DIR}/bitmaps.rc")
if(NOT EXISTS "${BITMAP_INDEX}")
    message(WARNING "${BITMAP_INDEX} does not exist: build the native preset first, "
                    "or the module carries no bitmaps")
    return()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BITMAP_INDEX}")
file(STRINGS "${BITMAP_INDEX}" index_lines)
set(rc "// Generated from ${BITMAP_INDEX}.\n")
set(bitmap_files "")
foreach(line IN LISTS index_lines)
    if(line MATCHES "^([0-9]+) ")
        set(id ${CMAKE_MATCH_1})
        string(APPEND rc "${id} BITMAP \"${KORVAN_BITMAP_DIR}/${id}.bmp\"\n")
        list(APPEND bitmap_files "${KORVAN_BITMAP_DIR}/${id}.bmp")
    endif()
endforeach()
file(CONFIGURE OUTPUT "${BITMAP_RC}" CONTENT "${rc}")
set_source_files_properties("${BITMAP_RC}" PROPERTIES OBJECT_DEPENDS "${bitmap_files}")
target_sources(Korvan_Instr PRIVATE "${BITMAP_RC}")
