// The portable backend: resources from the table embedded in the module,
// RIFF files read from memory with bounded reads, and the program, windows,
// memory and sound device of the hosting program's korvan_portable_os table.
#if !defined(_WIN32)

#include <dlfcn.h>

#include <cstring>

#include "platform/embedded_resources.h"
#include "platform/platform.h"
#include "platform/portable_os.h"

namespace {

// The hosting program's services, or null on a machine that lends none.
const KorvanPortableOs* os() {
    // The lookup runs once, on the first call, and even a null result is kept. The program
    // therefore has to export its table before the module first asks for a service.
    static const KorvanPortableOs* table = [] {
        // dlsym searches the process's global symbols, so no link-time reference to the program is
        // needed.
        auto* t = static_cast<const KorvanPortableOs*>(dlsym(RTLD_DEFAULT, KORVAN_PORTABLE_OS_SYMBOL));
        // A table of another version, or one lacking a service, is no table.
        bool complete = t && t->version == KORVAN_PORTABLE_OS_VERSION && t->program_file_name && t->find_window &&
                        t->faults && t->global_alloc && t->global_free && t->sound_create_device &&
                        t->sound_set_cooperative_level && t->sound_create_buffer && t->sound_lock &&
                        t->sound_unlock && t->sound_set_position && t->sound_play && t->sound_release_buffer &&
                        t->sound_release_device;
        // The resource service is not in the check above because it is optional; its caller tests
        // it separately.
        return complete ? t : nullptr;
    }();
    return table;
}

// The table is cached but its switches are not: faults() is asked at every check, so the program
// can set or clear a bit between two calls.
bool faulty(uint32_t step) { return os() && (os()->faults() & step); }

SoundObjectCounts sound_counts{};

// Assembles the number byte by byte, low byte first, so it works at unaligned addresses and on any
// byte order.
uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// ---------------------------------------------------------------------------
// The running program

uint32_t platform_program_file_name(char* out, uint32_t size) {
    if (size == 0) return 0;
    // Without a host the caller still gets an empty, terminated string.
    out[0] = '\0';
    if (!os()) return 0;
    uint32_t length = os()->program_file_name(out, size);
    out[size - 1] = '\0';
    // A length of size or more means the name was cut, so the characters actually in out are
    // counted instead. With size 8 and a reported length of 20, the result is at most 7.
    return length < size ? length : static_cast<uint32_t>(std::strlen(out));
}

PlatformWindow* platform_find_window(const char* class_name) {
    if (!os() || faulty(KORVAN_FAULT_NO_HOST_WINDOW)) return nullptr;
    return static_cast<PlatformWindow*>(os()->find_window(class_name));
}

// ---------------------------------------------------------------------------
// Resources: the module's own, unless the host stands in for one.

bool platform_load_resource(uint32_t, const char* type, uint16_t id, ResourceBytes* out) {
    *out = ResourceBytes{};
    if (faulty(KORVAN_FAULT_RESOURCE_MISSING)) return false;
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (os() && os()->resource && os()->resource(type, id, &bytes, &size)) {
        // A host that claims the resource but gives no bytes makes the load fail; the embedded
        // copy is not tried.
        if (!bytes) return false;
    } else {
        // The table ends at an entry whose type is null. Both the id and the type have to match,
        // and the first match wins.
        for (const EmbeddedResource* r = embedded_resources; r->type; ++r) {
            if (r->id == id && std::strcmp(r->type, type) == 0) {
                bytes = r->bytes;
                size = r->size;
                break;
            }
        }
        if (!bytes) return false;
    }
    // A malformed resource: the same bytes, cut short in the middle.
    if (faulty(KORVAN_FAULT_MALFORMED_WAVE)) size /= 2;
    // The bytes are passed on without a copy. When they come from the host they last only until
    // its resource service is next called, so finish with one resource before loading another.
    out->bytes = bytes;
    out->size = size;
    return true;
}

// The embedded and the host's bytes are not owned here, so there is nothing to release, only a
// record to clear.
void platform_free_resource(ResourceBytes* resource) { *resource = ResourceBytes{}; }

// ---------------------------------------------------------------------------
// Global memory

bool platform_global_alloc(uint32_t size, GlobalBlock* out) {
    *out = GlobalBlock{};
    if (size == 0 || !os()) return false;
    void* block = os()->global_alloc(size);
    if (!block) return false;
    // The host's block needs no lock, so the handle and the address are the same pointer.
    out->handle = block;
    out->bytes = static_cast<uint8_t*>(block);
    return true;
}

void platform_global_free(GlobalBlock* block) {
    // The record is cleared afterwards, so freeing the same record twice reaches the host once.
    if (block->handle && os()) os()->global_free(block->handle);
    *block = GlobalBlock{};
}

// ---------------------------------------------------------------------------
// RIFF files in memory. Every chunk must lie inside its parent and the
// buffer: a truncated or lying resource fails at the chunk that overruns.

bool riff_open(RiffFile* file, const uint8_t* bytes, uint32_t size) {
    *file = RiffFile{};
    // Null bytes mark a closed file for the other riff functions, so they cannot be opened. A size
    // of 0 is accepted, and the first descend then fails for want of a header.
    if (!bytes) return false;
    file->bytes = bytes;
    file->size = size;
    file->limit = size;
    return true;
}

// Works on a local position and writes to file and chunk only on a match, so a failed search
// leaves both as they were.
bool riff_descend(RiffFile* file, RiffChunk* chunk, const RiffChunk* parent, uint32_t flags) {
    if (!file->bytes) return false;
    // Offsets are summed in 64 bits because a chunk size near 4 GB would wrap a 32-bit sum and
    // slip under the end.
    uint64_t end = file->size;
    if (parent) {
        uint64_t parent_end = static_cast<uint64_t>(parent->data_offset) + parent->size;
        if (parent_end < end) end = parent_end;
    }
    // RIFF and LIST searches replace the id with their own and use chunk->form as the key, so the
    // caller fills in only the form for those.
    const uint32_t wanted_id = flags & RIFF_FIND_RIFF ? riff_id("RIFF") : flags & RIFF_FIND_LIST ? riff_id("LIST") : chunk->id;
    const bool search = flags & (RIFF_FIND_CHUNK | RIFF_FIND_RIFF | RIFF_FIND_LIST);
    const bool form = flags & (RIFF_FIND_RIFF | RIFF_FIND_LIST);
    uint64_t position = file->position;
    // Fewer than 8 bytes left cannot hold an id and a size, so the search ends there.
    while (position + 8 <= end) {
        const uint8_t* header = file->bytes + position;
        RiffChunk found{};
        found.id = read_u32(header);
        found.size = read_u32(header + 4);
        found.data_offset = static_cast<uint32_t>(position + 8);
        uint64_t data_end = position + 8 + found.size;
        // This applies to chunks being skipped as well as to the wanted one. In a 100-byte file, a
        // chunk at 12 with size 90 would end at 110, and the search stops.
        if (data_end > end) return false;  // the chunk overruns its parent or the file
        const bool has_form = found.id == riff_id("RIFF") || found.id == riff_id("LIST");
        if (has_form) {
            // The form type is counted in the chunk's size, so a smaller chunk has no room for it.
            if (found.size < 4) return false;
            found.form = read_u32(header + 8);
        }
        bool match = !search || (found.id == wanted_id && (!form || found.form == chunk->form));
        if (match) {
            *chunk = found;
            // For a RIFF chunk at 0 the data starts at 8 and the position becomes 12, the first
            // chunk inside it. The limit is still counted from 8, as the size includes the form
            // type.
            file->position = found.data_offset + (has_form ? 4 : 0);
            file->limit = static_cast<uint32_t>(data_end);
            return true;
        }
        // Chunks start at even offsets. A chunk at 12 with size 5 has its data in 20 to 25, and
        // the next header is at 26. Nested chunks are stepped over, not searched.
        position = data_end + (found.size & 1);
    }
    return false;
}

uint32_t riff_read(RiffFile* file, void* out, uint32_t size) {
    if (!file->bytes || file->position >= file->limit) return 0;
    // The check above keeps this subtraction from wrapping below zero.
    uint32_t available = file->limit - file->position;
    uint32_t count = size < available ? size : available;
    std::memcpy(out, file->bytes + file->position, count);
    file->position += count;
    return count;
}

bool riff_ascend(RiffFile* file, const RiffChunk* chunk) {
    uint64_t end = static_cast<uint64_t>(chunk->data_offset) + chunk->size + (chunk->size & 1);
    // With data at 20 and size 5, the padded end is 26. A 25-byte file passes and is left at 25,
    // while a 24-byte file fails.
    if (!file->bytes || end > file->size + 1ull) return false;
    // A pad byte that the file lacks at its very end is forgiven.
    file->position = static_cast<uint32_t>(end > file->size ? file->size : end);
    // The limit opens up to the whole file, not to the enclosing chunk; the next descend needs its
    // parent argument to stay inside that chunk.
    file->limit = file->size;
    return true;
}

void riff_close(RiffFile* file) { *file = RiffFile{}; }

// ---------------------------------------------------------------------------
// The sound device

SoundDevice* platform_sound_create_device() {
    if (!os() || faulty(KORVAN_FAULT_DEVICE_CREATION)) return nullptr;
    void* device = os()->sound_create_device();
    if (device) ++sound_counts.live_devices;
    return static_cast<SoundDevice*>(device);
}

bool platform_sound_set_cooperative_level(SoundDevice* device, PlatformWindow* window, uint32_t level) {
    if (!os() || faulty(KORVAN_FAULT_COOPERATIVE_LEVEL)) return false;
    return os()->sound_set_cooperative_level(device, window, level) != 0;
}

SoundBuffer* platform_sound_create_buffer(SoundDevice* device, uint32_t flags, uint32_t bytes,
                                          const WaveFormat* format) {
    if (!os() || faulty(KORVAN_FAULT_BUFFER_CREATION)) return nullptr;
    // The host's format has no extra-size field, so that one is dropped. The host sees a local
    // copy that exists only during the call.
    KorvanWaveFormat f{format->format_tag,     format->channels,    format->samples_per_second,
                       format->average_bytes_per_second, format->block_align, format->bits_per_sample};
    void* buffer = os()->sound_create_buffer(device, flags, bytes, &f);
    if (buffer) ++sound_counts.live_buffers;
    return static_cast<SoundBuffer*>(buffer);
}

bool platform_sound_lock(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1,
                         void** region2, uint32_t* size2) {
    *region1 = *region2 = nullptr;
    *size1 = *size2 = 0;
    // The outputs are cleared first, so a refused lock leaves null regions of size 0.
    if (!os() || faulty(KORVAN_FAULT_BUFFER_LOCK)) return false;
    return os()->sound_lock(buffer, offset, bytes, region1, size1, region2, size2) != 0;
}

bool platform_sound_unlock(SoundBuffer* buffer, void* region1, uint32_t size1, void* region2, uint32_t size2) {
    // Unlocking and setting the position have no fault switch; they fail only without a host or
    // when the host refuses.
    return os() && os()->sound_unlock(buffer, region1, size1, region2, size2) != 0;
}

bool platform_sound_set_position(SoundBuffer* buffer, uint32_t position) {
    return os() && os()->sound_set_position(buffer, position) != 0;
}

bool platform_sound_play(SoundBuffer* buffer, uint32_t priority, uint32_t flags) {
    if (!os() || faulty(KORVAN_FAULT_PLAY)) return false;
    // Only a play the host accepted is counted.
    if (os()->sound_play(buffer, priority, flags) == 0) return false;
    ++sound_counts.plays;
    return true;
}

void platform_sound_release_buffer(SoundBuffer* buffer) {
    // Without a host no buffer was created, so the count has nothing to give back.
    if (!os()) return;
    os()->sound_release_buffer(buffer);
    --sound_counts.live_buffers;
}

void platform_sound_release_device(SoundDevice* device) {
    if (!os()) return;
    os()->sound_release_device(device);
    // The host's release returns nothing, so each call counts as the object's end.
    --sound_counts.live_devices;
}

SoundObjectCounts platform_sound_counts() { return sound_counts; }

#endif
