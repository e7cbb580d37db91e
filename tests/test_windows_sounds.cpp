// The click sounds on Windows itself: resources through FindResourceA, the
// WAVEs through the mmio functions, sound through DirectSound (under Wine,
// into a null sound device), with the panel host's own "FS98MAIN" window.
// The objects alive are DirectSound's own count: the platform layer takes an
// object as gone once its Release returns a reference count of 0. The panel
// host's fault switches reach the Windows backend through the program's
// exported korvan_portable_os table.
#include <gtest/gtest.h>

#include <string>

#include "common/click_sound.h"
#include "platform/platform.h"
#include "platform/portable_os.h"
#include "tests/panel_fixture.h"

#if defined(_WIN32)

namespace {

class WindowsSounds : public Panel {
protected:
    void SetUp() override {
        sound_available = 1;  // as a fresh load of the module
        Panel::SetUp();
    }
    void TearDown() override {
        Panel::TearDown();
        sound_available = 1;
    }
    static uint32_t live_devices() { return platform_sound_counts().live_devices; }
    static uint32_t live_buffers() { return platform_sound_counts().live_buffers; }
};

const struct {
    uint32_t wave;
    uint32_t sample_bytes;
} waves[] = {{WAVE_SWITCH, 1914}, {WAVE_PARKING_BRAKE, 10304}, {WAVE_RADIO, 6014}};

TEST_F(WindowsSounds, EveryWaveLoadsPlaysReleasesAndReloads) {
    for (const auto& w : waves) {
        ClickSound sound{};
        click_sound_install(&sound, module.handle, w.wave);
        EXPECT_NE(sound.host_window, nullptr) << "no FS98MAIN window";
        EXPECT_NE(sound.device, nullptr) << w.wave;
        EXPECT_NE(sound.buffer, nullptr) << w.wave;
        EXPECT_EQ(live_devices(), 1u);
        EXPECT_EQ(live_buffers(), 1u);
        EXPECT_EQ(sound.loaded_size, w.sample_bytes) << w.wave;  // resource 20 despite its leading LIST
        EXPECT_TRUE(sound_play(&sound)) << w.wave;
        EXPECT_TRUE(sound_play(&sound)) << w.wave;  // while it plays: the same buffer, once
        click_sound_kill(&sound);
        EXPECT_EQ(sound.buffer, nullptr);
        EXPECT_EQ(sound.device, nullptr);
        EXPECT_EQ(live_devices(), 0u);
        EXPECT_EQ(live_buffers(), 0u);
        click_sound_install(&sound, module.handle, w.wave);  // a reload creates new objects
        EXPECT_NE(sound.buffer, nullptr) << w.wave;
        EXPECT_TRUE(sound_play(&sound));
        click_sound_kill(&sound);
        EXPECT_EQ(sound_available, 1) << w.wave;
        EXPECT_EQ(live_devices(), 0u);
    }
}

TEST_F(WindowsSounds, InstancesShareOneSoundUntilTheLastKill) {
    ClickSound sound{};
    click_sound_install(&sound, module.handle, WAVE_RADIO);
    click_sound_install(&sound, module.handle, WAVE_RADIO);
    EXPECT_EQ(live_devices(), 1u);
    EXPECT_EQ(live_buffers(), 1u);
    click_sound_kill(&sound);
    EXPECT_TRUE(sound_play(&sound));  // the living instance still clicks
    EXPECT_EQ(live_buffers(), 1u);
    click_sound_kill(&sound);
    EXPECT_EQ(live_devices(), 0u);
    EXPECT_EQ(live_buffers(), 0u);
}

TEST_F(WindowsSounds, AMissingResourceSwitchesAllSoundOff) {
    ClickSound sound{};
    click_sound_install(&sound, module.handle, 99);
    EXPECT_EQ(sound.loaded_size, 0u);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(sound_available, 0);
    EXPECT_EQ(sound.device, nullptr);  // released by the failed install itself
    EXPECT_EQ(live_devices(), 0u);
    EXPECT_FALSE(sound_play(&sound));
    click_sound_kill(&sound);
}

// Each failure, through real DirectSound objects: the failed install leaves
// nothing, the kills of the objects made before release them with sound off.
TEST_F(WindowsSounds, EveryFailureLeavesNoDirectSoundObjectAlive) {
    for (const ph::SoundFault& f : ph::sound_faults()) {
        SCOPED_TRACE(f.name);
        sound_available = 1;
        ClickSound before{}, failing{};
        click_sound_install(&before, module.handle, WAVE_SWITCH);
        ASSERT_NE(before.buffer, nullptr);
        host.os.faults = f.bit;
        click_sound_install(&failing, module.handle, WAVE_RADIO);
        if (f.bit == KORVAN_FAULT_NO_HOST_WINDOW && failing.buffer) {
            // Wine's DirectSound takes a null window for its level: nothing failed.
            EXPECT_EQ(sound_available, 1);
        } else if (f.bit != KORVAN_FAULT_PLAY) {
            EXPECT_EQ(sound_available, 0);
            EXPECT_EQ(failing.device, nullptr);
            EXPECT_EQ(failing.buffer, nullptr);
            EXPECT_EQ(live_devices(), 1u);  // the one made before
            EXPECT_EQ(live_buffers(), 1u);
        } else {
            EXPECT_FALSE(sound_play(&failing));
            EXPECT_EQ(sound_available, 0);
            EXPECT_EQ(failing.buffer, nullptr);  // released at the failure
        }
        host.os.faults = 0;
        // An install with sound off tries a device and lets it go at once.
        ClickSound late{};
        click_sound_install(&late, module.handle, WAVE_PARKING_BRAKE);
        if (!sound_available) {
            EXPECT_EQ(late.device, nullptr);
        }
        click_sound_kill(&late);
        click_sound_kill(&failing);
        click_sound_kill(&before);
        EXPECT_EQ(live_devices(), 0u);
        EXPECT_EQ(live_buffers(), 0u);
    }
}

// Every sound-owning gauge installs, clicks and is killed with sound on:
// any failed load or play would have switched it off.
TEST_F(WindowsSounds, EverySoundOwningGaugeClicksThroughDirectSound) {
    for (GaugeHeader* gauge : module.gauges) {
        ph::Instance& instance = place(gauge->name);
        for (const ph::ClickAreaInfo& area : ph::click_areas(instance)) {
            ph::click(host, instance, area.x + area.w / 2, area.y + area.h / 2, ph::Button::left);
            ph::click(host, instance, area.x + area.w / 2, area.y + area.h / 2, ph::Button::right);
        }
        frame();
        ph::kill(host, instance);
        ASSERT_EQ(sound_available, 1) << gauge->name;
        EXPECT_EQ(live_devices(), 0u) << gauge->name;
        EXPECT_EQ(live_buffers(), 0u) << gauge->name;
    }
}

}  // namespace

#endif
