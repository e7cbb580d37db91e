// The module's only door to the operating system: the running program,
// top-level windows, the module's resources, movable global memory, RIFF
// files read from memory and the sound device.
//
// platform/windows.cpp maps each operation onto the Windows and DirectSound
// call of the same role; platform/portable.cpp serves them elsewhere from
// the resources embedded in the module and the services of the hosting
// program (platform/portable_os.h). Every operation reports failure instead
// of trapping, so the caller decides what a failure means.
#pragma once

#include <cstdint>

// Handles of the platform's objects; only the backend looks inside.
struct PlatformWindow;
struct SoundDevice;
struct SoundBuffer;

// ---------------------------------------------------------------------------
// The running program

// The file name of the running program (not of this module), with its folder
// and extension, NUL-terminated in out. Returns its length, 0 when unknown.
uint32_t platform_program_file_name(char* out, uint32_t size);

// The top-level window of that class, any title; null when there is none.
PlatformWindow* platform_find_window(const char* class_name);

// ---------------------------------------------------------------------------
// Module resources

struct ResourceBytes {
    const uint8_t* bytes;
    uint32_t size;
    void* handle;  // the backend's, for platform_free_resource
};

// Finds, loads and locks the resource of that type and numeric id among the
// resources of the module.
bool platform_load_resource(uint32_t module_handle, const char* type, uint16_t id, ResourceBytes* out);
void platform_free_resource(ResourceBytes* resource);

// ---------------------------------------------------------------------------
// Movable global memory, allocated and locked in one step

struct GlobalBlock {
    void* handle;
    uint8_t* bytes;
};

bool platform_global_alloc(uint32_t size, GlobalBlock* out);
void platform_global_free(GlobalBlock* block);

// ---------------------------------------------------------------------------
// A RIFF file read from memory, with the multimedia file semantics: descend
// into a chunk (searching for it by id, or for a RIFF or LIST form), read
// from its data, ascend to the end of it.

struct RiffChunk {
    uint32_t id;           // four characters, first in the low byte
    uint32_t size;         // of the data (for RIFF and LIST including the form type)
    uint32_t form;         // RIFF and LIST: the form type
    uint32_t data_offset;  // from the start of the file
    uint32_t flags;
};

struct RiffFile {
    void* handle;  // the Windows backend's multimedia file
    const uint8_t* bytes;
    uint32_t size;
    uint32_t position;
    uint32_t limit;  // reads stop here: the end of the chunk last descended into
};

inline constexpr uint32_t riff_id(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// Search flags of riff_descend; without one it descends into the chunk at
// the current position.
inline constexpr uint32_t RIFF_FIND_CHUNK = 0x10;  // a chunk of chunk->id
inline constexpr uint32_t RIFF_FIND_RIFF = 0x20;   // a "RIFF" chunk of form chunk->form
inline constexpr uint32_t RIFF_FIND_LIST = 0x40;   // a "LIST" chunk of form chunk->form

// Opens the bytes as a read-write multimedia file over a memory buffer
// (the "MEM " reader, open flags 0x10002).
bool riff_open(RiffFile* file, const uint8_t* bytes, uint32_t size);
// Searches from the current position to the end of the parent (or of the
// file); fills *chunk and leaves the position at the start of its data (past
// the form type for RIFF and LIST).
bool riff_descend(RiffFile* file, RiffChunk* chunk, const RiffChunk* parent, uint32_t flags);
// Reads up to size bytes; returns how many were read.
uint32_t riff_read(RiffFile* file, void* out, uint32_t size);
// Moves to the end of the chunk (and its pad byte).
bool riff_ascend(RiffFile* file, const RiffChunk* chunk);
void riff_close(RiffFile* file);

// ---------------------------------------------------------------------------
// The sound device

// The wave format of a buffer, as WAVEFORMATEX lays it out.
#pragma pack(push, 2)
struct WaveFormat {
    uint16_t format_tag;  // 1: PCM
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t average_bytes_per_second;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t extra_size;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

inline constexpr uint32_t PCM_FORMAT_BYTES = 16;  // a PCM format without the extra-size field
inline constexpr uint32_t SOUND_COOPERATIVE_NORMAL = 1;
// Buffer flags: sounds while the host window lacks the focus (0x8000), with
// volume, pan and frequency control (0x80, 0x40, 0x20).
inline constexpr uint32_t SOUND_BUFFER_FLAGS = 0x80E0;

// A sound object on the default device.
SoundDevice* platform_sound_create_device();
bool platform_sound_set_cooperative_level(SoundDevice* device, PlatformWindow* window, uint32_t level);
// A buffer of that size and format.
SoundBuffer* platform_sound_create_buffer(SoundDevice* device, uint32_t flags, uint32_t bytes,
                                          const WaveFormat* format);
// Locks bytes from offset: the first region and a second one for a
// wrap-around (null, 0 when there is none).
bool platform_sound_lock(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1,
                         void** region2, uint32_t* size2);
bool platform_sound_unlock(SoundBuffer* buffer, void* region1, uint32_t size1, void* region2, uint32_t size2);
bool platform_sound_set_position(SoundBuffer* buffer, uint32_t position);
bool platform_sound_play(SoundBuffer* buffer, uint32_t priority, uint32_t flags);
void platform_sound_release_buffer(SoundBuffer* buffer);
void platform_sound_release_device(SoundDevice* device);

// What the module's sound objects come to so far: the devices and buffers
// created and not yet released for good (on Windows: until DirectSound's own
// reference count of the object reaches 0), and the plays that started. The
// module never reads them; the tests and the reload soak count leaks with them.
struct SoundObjectCounts {
    uint32_t live_devices;
    uint32_t live_buffers;
    uint32_t plays;
};
SoundObjectCounts platform_sound_counts();
