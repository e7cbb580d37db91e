// Placeholder until the platform layer lands: the calling order is in place,
// the device and resource steps fail cleanly, so every gauge stays silent.
#include "common/click_sound.h"

int32_t sound_available = 1;

void* find_host_window() { return nullptr; }

bool sound_create(void*, ClickSound* sound) {
    sound->device = nullptr;
    sound_available = 0;
    return false;
}

uint32_t sound_load_wave(ClickSound* sound, uint32_t, uint32_t) {
    if (!sound_available) return 0;
    sound->buffer = nullptr;
    sound_available = 0;
    return 0;
}

bool sound_play(ClickSound*) { return false; }

void sound_release_buffer(ClickSound* sound) {
    if (sound_available && sound->buffer) sound->buffer = nullptr;
}

void sound_release_device(ClickSound* sound) {
    if (sound_available && sound->device) sound->device = nullptr;
}

void click_sound_install(ClickSound* sound, uint32_t module_handle, uint32_t wave_id) {
    sound->module_handle = module_handle;
    sound->host_window = find_host_window();
    sound_create(sound->host_window, sound);
    sound->loaded_size = sound_load_wave(sound, wave_id, module_handle);
}

void click_sound_kill(ClickSound* sound) {
    sound_release_buffer(sound);
    sound_release_device(sound);
}
