// Click sounds: each sound-owning gauge keeps one ClickSound, created and
// loaded at install from a WAVE resource of the module, played by its mouse
// handlers and released at kill. The first failure anywhere switches all
// sound off until the module is unloaded (sound_available).
#pragma once

#include <cstdint>

struct PlatformWindow;
struct SoundDevice;
struct SoundBuffer;

// The module's WAVE resources.
enum : uint32_t {
    WAVE_SWITCH = 10,         // switches, buttons and knobs of the systems panels
    WAVE_PARKING_BRAKE = 20,  // the parking brake handle
    WAVE_RADIO = 30,          // radio, autopilot and master-light buttons and knobs
};

struct ClickSound {
    uint32_t module_handle;  // extra data of the gauge's last install
    PlatformWindow* host_window;
    SoundDevice* device;   // the DirectSound object, or null
    SoundBuffer* buffer;   // the sound buffer, or null
    uint32_t loaded_size;  // sample bytes loaded, 0 after a failed load
};

// 1 until the first failure of creation, loading or playing; then 0 until
// the module is unloaded.
extern int32_t sound_available;

// The simulator's main window: "MSCFSMAIN" when the program's file name has
// "2" as its fourth character or begins with "C", else "FS98MAIN".
PlatformWindow* find_host_window();
bool sound_create(PlatformWindow* window, ClickSound* sound);
// Returns the sample bytes loaded, 0 on failure.
uint32_t sound_load_wave(ClickSound* sound, uint32_t wave_id, uint32_t module_handle);
bool sound_play(ClickSound* sound);
void sound_release_buffer(ClickSound* sound);
void sound_release_device(ClickSound* sound);

// The calling order of every sound-owning gauge. At SERVICE_INSTALL:
// store the module handle, find the host window, create the device, load
// the WAVE. At SERVICE_KILL: release the buffer, then the device.
void click_sound_install(ClickSound* sound, uint32_t module_handle, uint32_t wave_id);
void click_sound_kill(ClickSound* sound);
