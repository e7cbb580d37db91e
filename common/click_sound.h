// Click sounds: each sound-owning gauge keeps one ClickSound, created and
// loaded at install from a WAVE resource of the module, played by its mouse
// handlers and released at kill. The first failure anywhere switches all
// sound off until the module is unloaded (sound_available).
//
// A gauge may be placed more than once (two panel windows showing the same
// radio); its instances share its one record and count themselves in it.
// The first install creates the objects, the others use them, and the last
// kill releases them, also while sound is off: no instance silences another
// and nothing outlives the panel.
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
    uint32_t users;        // installed instances of the gauge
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
// A failed play switches sound off and releases the buffer.
bool sound_play(ClickSound* sound);
// Release and clear, whether sound is on or off.
void sound_release_buffer(ClickSound* sound);
void sound_release_device(ClickSound* sound);

// The calling order of every sound-owning gauge. At SERVICE_INSTALL of an
// instance while the record holds no objects: store the module handle, find
// the host window, create the device, load the WAVE; an install that ends
// without a buffer (a failed step, or sound already off) releases the device
// it made at once. While the record holds its objects an install only adds a
// user. At SERVICE_KILL: one user less; the last one releases the buffer,
// then the device.
void click_sound_install(ClickSound* sound, uint32_t module_handle, uint32_t wave_id);
void click_sound_kill(ClickSound* sound);

// A sound-owning gauge's install and kill, called from its gauge callback
// with every service; the others are ignored.
void click_sound_service(ClickSound* sound, int32_t service, uint32_t extra, uint32_t wave_id);
