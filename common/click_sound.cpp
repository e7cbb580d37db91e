// Click sounds through the platform layer: DirectSound on Windows, the
// hosting program's sound device elsewhere.
#include "common/click_sound.h"

#include <cstring>

#include "host/records.h"
#include "platform/platform.h"

int32_t sound_available = 1;

namespace {

uint32_t switch_sound_off() {
    sound_available = 0;
    return 0;
}

// Reads the "fmt " and "data" chunks of the RIFF form "WAVE", skipping any
// other chunk (resource 20 begins with a "LIST"). The samples go into a new
// global block; returns their size, 0 on failure (nothing left allocated).
uint32_t read_wave(RiffFile* file, uint32_t file_size, WaveFormat* format, GlobalBlock* samples) {
    RiffChunk wave{};
    wave.form = riff_id("WAVE");
    if (!riff_descend(file, &wave, nullptr, RIFF_FIND_RIFF)) return 0;

    RiffChunk fmt{};
    fmt.id = riff_id("fmt ");
    if (!riff_descend(file, &fmt, &wave, RIFF_FIND_CHUNK) || fmt.size < PCM_FORMAT_BYTES) return 0;
    *format = WaveFormat{};  // a PCM format: the extra-size field stays 0
    if (riff_read(file, format, PCM_FORMAT_BYTES) != PCM_FORMAT_BYTES) return 0;
    if (!riff_ascend(file, &fmt)) return 0;

    RiffChunk data{};
    data.id = riff_id("data");
    if (!riff_descend(file, &data, &wave, RIFF_FIND_CHUNK)) return 0;
    // Whatever the headers claim, the samples must lie inside the resource.
    if (data.size == 0 || data.data_offset > file_size || data.size > file_size - data.data_offset) return 0;
    if (!platform_global_alloc(data.size, samples)) return 0;
    if (riff_read(file, samples->bytes, data.size) != data.size) {
        platform_global_free(samples);
        return 0;
    }
    return data.size;
}

// A buffer of the format holding the samples, positioned at its start; null
// on failure. A buffer that cannot be filled is released at once.
SoundBuffer* make_buffer(SoundDevice* device, const WaveFormat& format, const GlobalBlock& samples, uint32_t bytes) {
    SoundBuffer* buffer = platform_sound_create_buffer(device, SOUND_BUFFER_FLAGS, bytes, &format);
    if (!buffer) return nullptr;
    void* region1 = nullptr;
    void* region2 = nullptr;
    uint32_t size1 = 0, size2 = 0;
    if (platform_sound_lock(buffer, 0, bytes, &region1, &size1, &region2, &size2)) {
        // The first region holds the whole buffer; never copy past what the lock gave.
        if (region1) std::memcpy(region1, samples.bytes, bytes < size1 ? bytes : size1);
        bool unlocked = platform_sound_unlock(buffer, region1, size1, region2, size2);
        if (region1 && unlocked && platform_sound_set_position(buffer, 0)) return buffer;
    }
    platform_sound_release_buffer(buffer);
    return nullptr;
}

}  // namespace

PlatformWindow* find_host_window() {
    char path[260];
    platform_program_file_name(path, sizeof path);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    const char* dot = std::strrchr(name, '.');
    const size_t length = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    // Only the first four characters matter: FS9 gives "FS98MAIN", CFS2 (the combat
    // simulator) "MSCFSMAIN".
    const bool combat = (length >= 4 && name[3] == '2') || (length >= 1 && name[0] == 'C');
    return platform_find_window(combat ? "MSCFSMAIN" : "FS98MAIN");
}

bool sound_create(PlatformWindow* window, ClickSound* sound) {
    sound->device = nullptr;
    SoundDevice* device = platform_sound_create_device();
    if (!device) {
        sound_available = 0;
        return false;
    }
    if (!platform_sound_set_cooperative_level(device, window, SOUND_COOPERATIVE_NORMAL)) {
        platform_sound_release_device(device);  // of no use without its level
        sound_available = 0;
        return false;
    }
    sound->device = device;
    return true;
}

uint32_t sound_load_wave(ClickSound* sound, uint32_t wave_id, uint32_t module_handle) {
    if (!sound_available) return 0;
    sound->buffer = nullptr;
    if (!sound->device) return switch_sound_off();

    ResourceBytes resource{};
    if (!platform_load_resource(module_handle, "WAVE", static_cast<uint16_t>(wave_id), &resource))
        return switch_sound_off();
    WaveFormat format{};
    GlobalBlock samples{};
    uint32_t bytes = 0;
    RiffFile file{};
    if (riff_open(&file, resource.bytes, resource.size)) {
        bytes = read_wave(&file, resource.size, &format, &samples);
        riff_close(&file);
    }
    platform_free_resource(&resource);
    if (bytes == 0) return switch_sound_off();

    sound->buffer = make_buffer(sound->device, format, samples, bytes);
    // The samples are in the buffer now (or nowhere): a panel reload must not
    // leave one block behind per gauge.
    platform_global_free(&samples);
    if (!sound->buffer) return switch_sound_off();
    return bytes;
}

bool sound_play(ClickSound* sound) {
    if (!sound_available || !sound->buffer) return false;
    if (!platform_sound_play(sound->buffer, 0, 0)) {
        sound_available = 0;
        sound_release_buffer(sound);  // of no use any more; the device goes at the last kill
        return false;
    }
    return true;
}

void sound_release_buffer(ClickSound* sound) {
    if (!sound->buffer) return;
    platform_sound_release_buffer(sound->buffer);
    sound->buffer = nullptr;
}

void sound_release_device(ClickSound* sound) {
    if (!sound->device) return;
    platform_sound_release_device(sound->device);
    sound->device = nullptr;
}

void click_sound_install(ClickSound* sound, uint32_t module_handle, uint32_t wave_id) {
    ++sound->users;
    sound->module_handle = module_handle;
    if (sound->device) return;  // another instance's objects serve this one too
    sound->host_window = find_host_window();
    sound_create(sound->host_window, sound);
    sound->loaded_size = sound_load_wave(sound, wave_id, module_handle);
    // A device without a buffer can never play: the load failed (and took
    // its own buffer with it) or sound was already off.
    if (!sound->buffer) sound_release_device(sound);
}

void click_sound_kill(ClickSound* sound) {
    if (sound->users > 0) --sound->users;
    if (sound->users > 0) return;  // the living instances keep playing it
    sound_release_buffer(sound);
    sound_release_device(sound);
}

void click_sound_service(ClickSound* sound, int32_t service, uint32_t extra, uint32_t wave_id) {
    if (service == SERVICE_INSTALL)
        click_sound_install(sound, extra, wave_id);
    else if (service == SERVICE_KILL)
        click_sound_kill(sound);
}
