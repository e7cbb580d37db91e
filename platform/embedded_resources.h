// The module's resources as the portable build embeds them: the same files
// the Windows build compiles into the DLL (resources/Korvan_Instr.rc), turned
// into this table at configure time.
#pragma once

#include <cstdint>

struct EmbeddedResource {
    const char* type;  // "WAVE", ...; null ends the table
    uint16_t id;
    const uint8_t* bytes;
    uint32_t size;
};

extern const EmbeddedResource embedded_resources[];
