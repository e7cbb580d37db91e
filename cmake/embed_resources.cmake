# The portable build's copy of the module's resources: every `ID TYPE "file"`
# line of the resource script becomes an entry of embedded_resources
# (platform/embedded_resources.h) holding the file's bytes.
function(embed_resources rc_file output)
    get_filename_component(dir ${rc_file} DIRECTORY)
    file(STRINGS ${rc_file} lines REGEX "^[0-9]+[ \t]+[A-Za-z_]+[ \t]+\"[^\"]+\"")
    set(arrays "")
    set(entries "")
    set(depends ${rc_file})
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^([0-9]+)[ \t]+([A-Za-z_]+)[ \t]+\"([^\"]+)\"" matched "${line}")
        set(id ${CMAKE_MATCH_1})
        set(type ${CMAKE_MATCH_2})
        set(path ${dir}/${CMAKE_MATCH_3})
        list(APPEND depends ${path})
        file(READ ${path} hex HEX)
        if(hex STREQUAL "")
            message(FATAL_ERROR "${rc_file}: resource ${type} ${id} (${path}) is empty")
        endif()
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
        set(name resource_${type}_${id})
        string(APPEND arrays "static const uint8_t ${name}[] = {\n${bytes}};\n")
        string(APPEND entries "    {\"${type}\", ${id}, ${name}, sizeof ${name}},\n")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
    file(CONFIGURE OUTPUT ${output} CONTENT
"// Generated from @rc_file@ at configure time.
#include \"platform/embedded_resources.h\"

@arrays@
const EmbeddedResource embedded_resources[] = {
@entries@    {nullptr, 0, nullptr, 0},
};
" @ONLY)
endfunction()
