// A program that lends the module no operating system services (no
// korvan_portable_os): the module sees a machine without windows or a sound
// device, and its click sounds switch off cleanly.
#include <gtest/gtest.h>

#include "common/click_sound.h"

namespace {

TEST(NoOperatingSystem, SoundSwitchesOffAndClicksStaySilent) {
    EXPECT_EQ(find_host_window(), nullptr);
    ClickSound sound{};
    click_sound_install(&sound, 0x4B490000u, WAVE_SWITCH);
    EXPECT_EQ(sound_available, 0);
    EXPECT_EQ(sound.device, nullptr);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(sound.loaded_size, 0u);
    EXPECT_FALSE(sound_play(&sound));
    click_sound_kill(&sound);
    click_sound_install(&sound, 0x4B490000u, WAVE_RADIO);  // a reinstall tries again, and fails again
    EXPECT_EQ(sound.device, nullptr);
}

}  // namespace
