// The korvan_portable_os table: the panel host as the module's operating
// system. The sound device keeps DirectSound's rules that the module relies
// on: a cooperative level needs a window, buffers need a PCM format and a
// device with its level set, a buffer plays once from its position and a
// play while it still sounds starts no second copy.
#include "panelhost/os.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <iterator>
#include <cstring>

#include "panelhost/panelhost.h"
#include "platform/portable_os.h"

namespace ph {

namespace {

// The table's functions take no host argument, so they all work on this one. It is not owned, and
// while it is null they fail or do nothing.
Host* os_host = nullptr;

Os* os() { return os_host ? &os_host->os : nullptr; }

std::string calling_gauge() { return os_host ? std::string(os_host->calling_gauge) : std::string(); }

// A handle is the address of its record. It is only compared with the known records, never
// followed, so a foreign or released handle simply gives null.
SoundDeviceRecord* find_device(void* handle) {
    if (!os()) return nullptr;
    for (auto& d : os()->devices)
        if (d.get() == handle && !d->released) return d.get();
    return nullptr;
}

SoundBufferRecord* find_buffer(void* handle) {
    if (!os()) return nullptr;
    for (auto& b : os()->buffers)
        if (b.get() == handle && !b->released) return b.get();
    return nullptr;
}

// Does not test for an attached host; the caller must have found a buffer first, which proves
// there is one.
SoundDeviceRecord* find_device_by_id(int id) {
    for (auto& d : os()->devices)
        if (d->id == id && !d->released) return d.get();
    return nullptr;
}

const OsWindow* find_os_window(const void* handle) {
    if (!os()) return nullptr;
    for (auto& w : os()->windows)
        if (w.get() == handle) return w.get();
    return nullptr;
}

// A play that has run to its end leaves the buffer at its start again.
void settle(SoundBufferRecord& buffer) {
    // No timer ends a play; the end is noticed here, when the buffer is next played or positioned.
    // A negative playing_until means silent, and a play counts as over at exactly its end time.
    if (buffer.playing_until >= 0 && os_host->time >= buffer.playing_until) {
        buffer.playing_until = -1;
        buffer.position = 0;
    }
}

// ---------------------------------------------------------------------------
// The table's functions

uint32_t os_program_file_name(char* out, uint32_t size) {
    // The size includes the terminator: with size 8 a 20-character name is cut to 7 characters and
    // 7 is returned. With size 0 nothing is written.
    if (!os() || size == 0) return 0;
    const std::string& name = os()->program_file_name;
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(name.size(), size - 1));
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
    return n;
}

void* os_find_window(const char* class_name) {
    if (!os() || !class_name) return nullptr;
    for (auto& w : os()->windows)
        if (w->class_name == class_name) return w.get();
    return nullptr;
}

uint32_t os_faults() { return os() ? os()->faults : 0; }

int os_resource(const char* type, uint32_t id, const uint8_t** bytes, uint32_t* size) {
    if (!os() || !type || std::strcmp(type, "WAVE") != 0) return 0;
    auto found = os()->wave_resources.find(id);
    if (found == os()->wave_resources.end()) return 0;
    // A copy of exactly its size, so a read past its end is caught.
    const std::vector<uint8_t>& stand_in = found->second;
    // Replaces the previous copy, so the bytes handed out earlier are gone after the next
    // successful call.
    os()->handed_resource = std::make_unique<uint8_t[]>(stand_in.size());
    std::copy(stand_in.begin(), stand_in.end(), os()->handed_resource.get());
    *bytes = os()->handed_resource.get();
    *size = static_cast<uint32_t>(stand_in.size());
    return 1;
}

void* os_global_alloc(uint32_t size) {
    if (!os() || size == 0) return nullptr;
    // make_unique clears the array, so the block starts as zeros.
    auto block = std::make_unique<uint8_t[]>(size);
    void* p = block.get();
    os()->global_blocks.emplace(p, std::move(block));
    // Counts every allocation and is not lowered on freeing; the live blocks are those in the map.
    ++os()->global_blocks_allocated;
    return p;
}

void os_global_free(void* block) {
    // Erasing the entry frees the memory. An address not in the map is ignored, so freeing twice
    // does no harm.
    if (os()) os()->global_blocks.erase(block);
}

void* os_sound_create_device() {
    if (!os()) return nullptr;
    auto device = std::make_unique<SoundDeviceRecord>();
    // Released records stay in the list, so the count gives each device a new id, starting at 1.
    device->id = static_cast<int>(os()->devices.size()) + 1;
    device->gauge = calling_gauge();
    void* handle = device.get();
    os()->devices.push_back(std::move(device));
    return handle;
}

int os_sound_set_cooperative_level(void* handle, void* window, uint32_t level) {
    SoundDeviceRecord* device = find_device(handle);
    const OsWindow* w = find_os_window(window);
    // Level 0 is refused because in the record it means that no level has been set, which
    // os_sound_create_buffer tests.
    if (!device || !w || level < 1 || level > 4) return 0;
    device->level = level;
    device->window_class = w->class_name;
    return 1;
}

// The derived fields must agree with the basic ones: 16-bit stereo at 22050 samples needs a block
// of 4 and 88200 bytes per second. This also keeps the byte rate above zero for the division in
// os_sound_play.
bool pcm_format(const KorvanWaveFormat& f) {
    return f.format_tag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.block_align == f.channels * f.bits_per_sample / 8 &&
           f.samples_per_second >= 100 && f.samples_per_second <= 200000 &&
           f.average_bytes_per_second == f.samples_per_second * f.block_align;
}

void* os_sound_create_buffer(void* device_handle, uint32_t flags, uint32_t bytes, const KorvanWaveFormat* format) {
    SoundDeviceRecord* device = find_device(device_handle);
    if (!device || device->level == 0 || !format || !pcm_format(*format)) return nullptr;
    // Safe to divide only after the format test, which rules out a block size of 0. The buffer
    // must hold whole sample blocks.
    if (bytes < 4 || bytes > 0x0FFFFFFF || bytes % format->block_align) return nullptr;
    auto buffer = std::make_unique<SoundBufferRecord>();
    buffer->id = static_cast<int>(os()->buffers.size()) + 1;
    // Kept by id, so that playing can check whether the device is still live.
    buffer->device = device->id;
    buffer->gauge = calling_gauge();
    buffer->flags = flags;
    buffer->format_tag = format->format_tag;
    buffer->channels = format->channels;
    buffer->block_align = format->block_align;
    buffer->bits_per_sample = format->bits_per_sample;
    buffer->samples_per_second = format->samples_per_second;
    buffer->average_bytes_per_second = format->average_bytes_per_second;
    // Silence is 0x80 in unsigned 8-bit samples and 0 in 16-bit ones. The vector is not resized
    // afterwards, so regions handed out by a lock stay in place.
    buffer->samples.assign(bytes, format->bits_per_sample == 8 ? 0x80 : 0);
    void* handle = buffer.get();
    os()->buffers.push_back(std::move(buffer));
    return handle;
}

int os_sound_lock(void* handle, uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1, void** region2,
                  uint32_t* size2) {
    SoundBufferRecord* buffer = find_buffer(handle);
    // One lock at a time: a second is refused until the first is undone.
    if (!buffer || buffer->locked || !region1 || !size1) return 0;
    const uint32_t size = static_cast<uint32_t>(buffer->samples.size());
    if (offset >= size || bytes == 0 || bytes > size) return 0;
    // Past the end the lock wraps round to the start, in a second region.
    uint32_t first = std::min(bytes, size - offset);
    // In a buffer of 1000 bytes, a lock of 300 at offset 900 gives 100 bytes at the end and 200 at
    // the start.
    uint32_t second = bytes - first;
    // A caller that passes no place for the second region can only lock a range that does not
    // wrap.
    if (second && (!region2 || !size2)) return 0;
    *region1 = buffer->samples.data() + offset;
    *size1 = first;
    if (region2) *region2 = second ? buffer->samples.data() : nullptr;
    if (size2) *size2 = second;
    buffer->locked = true;
    // Remembered for os_sound_unlock, which demands the same pointers and sizes. Without a wrap,
    // the second pair must come back as null and 0.
    buffer->locked_regions[0] = *region1;
    buffer->locked_regions[1] = second ? buffer->samples.data() : nullptr;
    buffer->locked_sizes[0] = first;
    buffer->locked_sizes[1] = second;
    return 1;
}

int os_sound_unlock(void* handle, void* region1, uint32_t size1, void* region2, uint32_t size2) {
    SoundBufferRecord* buffer = find_buffer(handle);
    // On any mismatch the buffer stays locked, and a locked buffer does not play.
    if (!buffer || !buffer->locked || region1 != buffer->locked_regions[0] || size1 != buffer->locked_sizes[0] ||
        region2 != buffer->locked_regions[1] || size2 != buffer->locked_sizes[1])
        return 0;
    buffer->locked = false;
    return 1;
}

int os_sound_set_position(void* handle, uint32_t position) {
    SoundBufferRecord* buffer = find_buffer(handle);
    if (!buffer || position >= buffer->samples.size()) return 0;
    // Must come before the new position is stored; otherwise a finished play would be settled
    // later and set it back to 0.
    settle(*buffer);
    buffer->position = position;
    return 1;
}

// The last two arguments are ignored. Success is returned and a record kept even when the buffer
// was still sounding; only the record's started field tells the two apart.
int os_sound_play(void* handle, uint32_t, uint32_t) {
    SoundBufferRecord* buffer = find_buffer(handle);
    if (!buffer || buffer->locked || !find_device_by_id(buffer->device)) return 0;
    settle(*buffer);
    SoundPlayRecord play;
    play.frame = os_host->frame;
    play.time = os_host->time;
    play.gauge = buffer->gauge;
    play.buffer = buffer->id;
    play.started = buffer->playing_until < 0;
    if (play.started) {
        // Only the part after the position sounds: 11025 bytes at 22050 bytes per second last 0.5
        // s. Started at host time 10, it ends at 10.5, and a play at 10.2 is recorded as not
        // started.
        double seconds = static_cast<double>(buffer->samples.size() - buffer->position) /
                         static_cast<double>(buffer->average_bytes_per_second);
        buffer->playing_until = os_host->time + seconds;
    }
    os()->plays.push_back(play);
    return 1;
}

void os_sound_release_buffer(void* handle) {
    // Only marked, so that the gauge's buffers and plays can still be examined afterwards. A
    // second release finds no live record and does nothing.
    if (SoundBufferRecord* buffer = find_buffer(handle)) buffer->released = true;
}

void os_sound_release_device(void* handle) {
    if (SoundDeviceRecord* device = find_device(handle)) device->released = true;
}

std::string own_file_name() {
    char path[4096];
#if defined(_WIN32)
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A result that fills the buffer means the path was cut, so the plain name is used instead.
    if (n == 0 || n >= sizeof path) return "panelhost.exe";
#else
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "panelhost";
#endif
    return std::string(path, static_cast<size_t>(n));
}

const SoundFault fault_table[] = {
    {"no-host-window", KORVAN_FAULT_NO_HOST_WINDOW},     {"device-creation", KORVAN_FAULT_DEVICE_CREATION},
    {"cooperative-level", KORVAN_FAULT_COOPERATIVE_LEVEL}, {"resource-missing", KORVAN_FAULT_RESOURCE_MISSING},
    {"malformed-wave", KORVAN_FAULT_MALFORMED_WAVE},     {"buffer-creation", KORVAN_FAULT_BUFFER_CREATION},
    {"buffer-lock", KORVAN_FAULT_BUFFER_LOCK},           {"play", KORVAN_FAULT_PLAY},
};

}  // namespace

// ---------------------------------------------------------------------------

Os::Os() : program_file_name(own_file_name()) { register_window(*this, "FS98MAIN"); }

// The host is not owned. It must be attached as long as the module uses its handles, since they
// are looked up only in this host's lists.
void os_attach(Host* host) { os_host = host; }

void register_window(Os& os, const std::string& class_name) {
    os.windows.push_back(std::make_unique<OsWindow>(OsWindow{class_name}));
}

// Takes the host's own window away too, so window searches fail and old window handles no longer
// set a cooperative level.
void remove_windows(Os& os) { os.windows.clear(); }

size_t live_sound_devices(const Os& os) {
    return static_cast<size_t>(std::count_if(os.devices.begin(), os.devices.end(), [](auto& d) { return !d->released; }));
}

size_t live_sound_buffers(const Os& os) {
    return static_cast<size_t>(std::count_if(os.buffers.begin(), os.buffers.end(), [](auto& b) { return !b->released; }));
}

const SoundBufferRecord* gauge_sound_buffer(const Os& os, const std::string& gauge) {
    // Buffers are appended as they are created, so the search runs from the back. A released
    // buffer is found as well.
    for (auto it = os.buffers.rbegin(); it != os.buffers.rend(); ++it)
        if ((*it)->gauge == gauge) return it->get();
    return nullptr;
}

size_t started_plays(const Os& os, const std::string& gauge) {
    return static_cast<size_t>(
        std::count_if(os.plays.begin(), os.plays.end(), [&](auto& p) { return p.started && p.gauge == gauge; }));
}

const std::vector<SoundFault>& sound_faults() {
    // Built on the first call and kept for the life of the program, so the reference stays good.
    static const std::vector<SoundFault> faults(std::begin(fault_table), std::end(fault_table));
    return faults;
}

bool parse_sound_fault(const std::string& name, uint32_t* bit) {
    for (const auto& f : fault_table)
        if (name == f.name) {
            *bit = f.bit;
            // The name must match exactly; for an unknown one the bit is left untouched.
            return true;
        }
    return false;
}

std::string sound_fault_names() {
    std::string names;
    for (const auto& f : fault_table) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

}  // namespace ph

// On Windows the module's own backend speaks to Windows and DirectSound and
// looks here only for the fault switches, in the program's export table.
#if defined(_WIN32)
#define KORVAN_OS_EXPORT __declspec(dllexport)
#else
#define KORVAN_OS_EXPORT
#endif

extern "C" {
// A const object at namespace scope is private to its source file in C++ unless declared extern
// first; this declaration makes the table visible to the module.
extern KORVAN_OS_EXPORT const KorvanPortableOs korvan_portable_os;
// The entries are filled by position, so their order must follow the fields of KorvanPortableOs.
const KorvanPortableOs korvan_portable_os = {
    KORVAN_PORTABLE_OS_VERSION,
    ph::os_program_file_name,
    ph::os_find_window,
    ph::os_faults,
    ph::os_resource,
    ph::os_global_alloc,
    ph::os_global_free,
    ph::os_sound_create_device,
    ph::os_sound_set_cooperative_level,
    ph::os_sound_create_buffer,
    ph::os_sound_lock,
    ph::os_sound_unlock,
    ph::os_sound_set_position,
    ph::os_sound_play,
    ph::os_sound_release_buffer,
    ph::os_sound_release_device,
};
}
