// The click sounds on Windows itself: resources through FindResourceA, the
// WAVEs through the mmio functions, sound through DirectSound (under Wine,
// into a null sound device), with the panel host's own "FS98MAIN" window.
#include <gtest/gtest.h>

#include <string>

#include "common/click_sound.h"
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
};

TEST_F(WindowsSounds, EveryWaveLoadsPlaysReleasesAndReloads) {
    const struct {
        uint32_t wave;
        uint32_t sample_bytes;
    } waves[] = {{WAVE_SWITCH, 1914}, {WAVE_PARKING_BRAKE, 10304}, {WAVE_RADIO, 6014}};
    for (const auto& w : waves) {
        ClickSound sound{};
        click_sound_install(&sound, module.handle, w.wave);
        EXPECT_NE(sound.host_window, nullptr) << "no FS98MAIN window";
        EXPECT_NE(sound.device, nullptr) << w.wave;
        EXPECT_NE(sound.buffer, nullptr) << w.wave;
        EXPECT_EQ(sound.loaded_size, w.sample_bytes) << w.wave;  // resource 20 despite its leading LIST
        EXPECT_TRUE(sound_play(&sound)) << w.wave;
        EXPECT_TRUE(sound_play(&sound)) << w.wave;  // while it plays: the same buffer, once
        click_sound_kill(&sound);
        EXPECT_EQ(sound.buffer, nullptr);
        EXPECT_EQ(sound.device, nullptr);
        click_sound_install(&sound, module.handle, w.wave);  // a reload creates new objects
        EXPECT_NE(sound.buffer, nullptr) << w.wave;
        EXPECT_TRUE(sound_play(&sound));
        click_sound_kill(&sound);
        EXPECT_EQ(sound_available, 1) << w.wave;
    }
}

TEST_F(WindowsSounds, AMissingResourceSwitchesAllSoundOff) {
    ClickSound sound{};
    click_sound_install(&sound, module.handle, 99);
    EXPECT_EQ(sound.loaded_size, 0u);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(sound_available, 0);
    EXPECT_FALSE(sound_play(&sound));
    click_sound_kill(&sound);  // releases nothing while sound is off
    EXPECT_NE(sound.device, nullptr);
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
    }
}

}  // namespace

#endif
