// The operating system the panel host lends the module's portable backend
// (platform/portable_os.h): the program's file name, its top-level windows,
// global memory, switches that make single steps fail, and a sound device
// that plays nothing aloud but records which gauge played what, and when.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ph {

struct Host;

struct OsWindow {
    std::string class_name;
};

struct SoundDeviceRecord {
    int id = 0;
    std::string gauge;         // the gauge being called when it was created
    std::string window_class;  // of the window its cooperative level was set for
    uint32_t level = 0;        // 0 until a cooperative level is set
    bool released = false;
};

struct SoundBufferRecord {
    int id = 0;
    int device = 0;
    std::string gauge;
    uint32_t flags = 0;
    uint16_t format_tag = 0, channels = 0, block_align = 0, bits_per_sample = 0;
    uint32_t samples_per_second = 0, average_bytes_per_second = 0;
    std::vector<uint8_t> samples;  // what the module wrote into it
    uint32_t position = 0;
    bool locked = false;
    void* locked_regions[2] = {nullptr, nullptr};
    uint32_t locked_sizes[2] = {0, 0};
    bool released = false;
    double playing_until = -1;  // host time at which the current play ends
};

// One call of the buffer's play operation.
struct SoundPlayRecord {
    uint64_t frame = 0;
    double time = 0;
    std::string gauge;  // the gauge that owns the buffer
    int buffer = 0;
    bool started = false;  // false: it was still playing, no second copy
};

struct Os {
    std::string program_file_name;  // this program's own file, unless set
    std::vector<std::unique_ptr<OsWindow>> windows;  // "FS98MAIN", the host's own, from the start
    uint32_t faults = 0;  // KORVAN_FAULT_ bits
    std::map<uint32_t, std::vector<uint8_t>> wave_resources;  // stand-ins for the module's WAVE resources
    std::vector<std::unique_ptr<SoundDeviceRecord>> devices;
    std::vector<std::unique_ptr<SoundBufferRecord>> buffers;
    std::vector<SoundPlayRecord> plays;
    std::map<const void*, std::unique_ptr<uint8_t[]>> global_blocks;  // live
    uint64_t global_blocks_allocated = 0;
    std::unique_ptr<uint8_t[]> handed_resource;  // the last stand-in, exactly its size
    Os();
};

// The host whose Os the module sees (the attached one), or none.
void os_attach(Host* host);

void register_window(Os& os, const std::string& class_name);
void remove_windows(Os& os);

size_t live_sound_devices(const Os& os);
size_t live_sound_buffers(const Os& os);
// The newest buffer a gauge created, or null.
const SoundBufferRecord* gauge_sound_buffer(const Os& os, const std::string& gauge);
// Plays of a gauge's buffers that started (not counting clicks while still playing).
size_t started_plays(const Os& os, const std::string& gauge);

// Fault switches by name ("play", "buffer-lock", ...), for the command line.
struct SoundFault {
    const char* name;  // as --sound-fault takes it
    uint32_t bit;      // KORVAN_FAULT_
};
// Every step of the click sounds that can be made to fail, in the order the
// module takes them.
const std::vector<SoundFault>& sound_faults();
bool parse_sound_fault(const std::string& name, uint32_t* bit);
std::string sound_fault_names();

}  // namespace ph
