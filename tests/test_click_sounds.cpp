// Click sounds through the panel host's sound device: which gauge loads
// which WAVE, the resources themselves, the window class rule, playing,
// releasing, reinstalling, every failure path and damaged WAVE resources.
//
// Besides the catalogue's own gauges, three fixture gauges of this file (one
// per WAVE) follow the calling order of every sound-owning gauge, so the
// sound functions are driven through the host before those gauges exist.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/click_sound.h"
#include "platform/platform.h"
#include "platform/portable_os.h"
#include "tests/panel_fixture.h"

// The Windows build plays through DirectSound itself; these tests watch the
// portable backend's sound device, the panel host's.
#if !defined(_WIN32)

namespace {

using Bytes = std::vector<uint8_t>;

// A new module load: sound available again. (Each test stands for a load.)
void fresh_module_load() { sound_available = 1; }

// ---------------------------------------------------------------------------
// The WAVE resources as committed

Bytes wave_file(uint32_t id) {
    std::ifstream in(std::string(KORVAN_SOURCE_DIR) + "/resources/wave_" + std::to_string(id) + ".wav",
                     std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t le32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void put_le32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct TopChunk {
    std::string id;
    size_t offset;  // of the header
    uint32_t size;
};

// The chunks inside the RIFF form, in order.
std::vector<TopChunk> chunks_of(const Bytes& b) {
    std::vector<TopChunk> out;
    for (size_t at = 12; at + 8 <= b.size();) {
        TopChunk c{std::string(b.begin() + at, b.begin() + at + 4), at, le32(b, at + 4)};
        out.push_back(c);
        at += 8 + c.size + (c.size & 1);
    }
    return out;
}

const TopChunk& chunk_named(const std::vector<TopChunk>& chunks, const std::string& id) {
    for (const TopChunk& c : chunks)
        if (c.id == id) return c;
    throw std::runtime_error("no chunk " + id);
}

Bytes data_of(const Bytes& b) {
    const std::vector<TopChunk> chunks = chunks_of(b);
    const TopChunk& data = chunk_named(chunks, "data");
    return Bytes(b.begin() + data.offset + 8, b.begin() + data.offset + 8 + data.size);
}

// ---------------------------------------------------------------------------
// Fixture gauges: install, kill and click as every sound-owning gauge does.

ClickSound fixture_sounds[3];
const uint32_t fixture_waves[3] = {WAVE_SWITCH, WAVE_PARKING_BRAKE, WAVE_RADIO};
const uint32_t FIXTURE_EVENT = 0x10100;  // the key event each fixture click sends first

template <int N>
void KI_CALL fixture_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&fixture_sounds[N], service, extra, fixture_waves[N]);
}

template <int N>
int32_t KI_CALL fixture_click(MouseEvent*, uint32_t) {
    host_key_event(FIXTURE_EVENT + N, 0);
    sound_play(&fixture_sounds[N]);
    return 0;
}

#define FIXTURE_GAUGE(N, gauge_name)                                                                           \
    extern GaugeHeader gauge_name##_gauge;                                                                    \
    StaticImage gauge_name##_face = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 10,                   \
                                           .gauge = &gauge_name##_gauge, .image_flags = 0x3}};                \
    ElementHeader* gauge_name##_elements[] = {&gauge_name##_face.h, nullptr};                                 \
    MouseArea gauge_name##_mouse[] = {mouse_group(0, 0, 0, 0),                                                \
                                      mouse_click(0, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT, fixture_click<N>), \
                                      mouse_group_end(), mouse_list_end()};                                   \
    GaugeHeader gauge_name##_gauge = {.version = 800, .name = #gauge_name, .elements = gauge_name##_elements, \
                                      .width_mm = 30, .mouse = gauge_name##_mouse,                            \
                                      .callback = fixture_service<N>};

FIXTURE_GAUGE(0, Fixture_Switch)
FIXTURE_GAUGE(1, Fixture_Brake)
FIXTURE_GAUGE(2, Fixture_Radio)

LinkageRecord fixture_linkage = {.tag = LINKAGE_TAG, .version = LINKAGE_VERSION,
                                 .gauges = {&Fixture_Switch_gauge, &Fixture_Brake_gauge, &Fixture_Radio_gauge,
                                            nullptr}};

class FixtureSounds : public ::testing::Test {
protected:
    ph::Module module;
    ph::Host host;
    ph::Os& os = host.os;

    void SetUp() override {
        fresh_module_load();
        std::string error;
        // The module's own ImportTable: the fixture gauges call the host through it.
        ASSERT_TRUE(ph::load_linked(module, &fixture_linkage, &ImportTable, &error)) << error;
        ph::attach(host, module);
    }
    void TearDown() override {
        ph::detach(host);
        fresh_module_load();  // later tests in this process find sound available
    }

    ph::Instance& place(const std::string& name) {
        std::string error;
        ph::Instance* instance = ph::place(host, name, nullptr, &error);
        if (!instance) throw std::runtime_error(error);
        return *instance;
    }
    void click(ph::Instance& instance) { ph::click(host, instance, 5, 5, ph::Button::left); }
    const ph::SoundBufferRecord* buffer(const std::string& gauge) { return ph::gauge_sound_buffer(os, gauge); }
    const ph::SoundDeviceRecord* device(const std::string& gauge) {
        for (auto it = os.devices.rbegin(); it != os.devices.rend(); ++it)
            if ((*it)->gauge == gauge) return it->get();
        return nullptr;
    }
};

// ---------------------------------------------------------------------------

TEST_F(FixtureSounds, InstallLoadsClickPlaysKillReleases) {
    ph::Instance& sw = place("Fixture_Switch");
    const ph::SoundDeviceRecord* d = device("Fixture_Switch");
    const ph::SoundBufferRecord* b = buffer("Fixture_Switch");
    ASSERT_TRUE(d && b);
    EXPECT_EQ(d->level, 1u);  // normal
    EXPECT_EQ(d->window_class, "FS98MAIN");
    EXPECT_EQ(b->device, d->id);
    EXPECT_EQ(b->flags, 0x80E0u);
    EXPECT_EQ(b->position, 0u);
    EXPECT_FALSE(b->locked);
    EXPECT_EQ(b->samples, data_of(wave_file(10)));
    EXPECT_EQ(fixture_sounds[0].loaded_size, 1914u);
    // The samples went from a global block into the buffer; the block is freed.
    EXPECT_EQ(os.global_blocks_allocated, 1u);
    EXPECT_TRUE(os.global_blocks.empty());

    click(sw);
    EXPECT_EQ(host.key_events.back().event, FIXTURE_EVENT);
    ASSERT_EQ(os.plays.size(), 1u);
    EXPECT_TRUE(os.plays[0].started);
    EXPECT_EQ(os.plays[0].gauge, "Fixture_Switch");
    EXPECT_EQ(os.plays[0].buffer, b->id);

    ph::kill(host, sw);
    EXPECT_TRUE(b->released);
    EXPECT_TRUE(d->released);
    EXPECT_EQ(fixture_sounds[0].buffer, nullptr);
    EXPECT_EQ(fixture_sounds[0].device, nullptr);
}

struct WaveRow {
    const char* gauge;
    uint32_t id;
    uint16_t bits;
    uint32_t sample_bytes;
    std::vector<std::string> chunk_order;
};

const WaveRow wave_rows[] = {
    {"Fixture_Switch", 10, 8, 1914, {"fmt ", "data", "LIST"}},
    {"Fixture_Brake", 20, 8, 10304, {"LIST", "fmt ", "data"}},  // found despite the leading "LIST"
    {"Fixture_Radio", 30, 16, 6014, {"fmt ", "data", "LIST"}},
};

TEST_F(FixtureSounds, EachWaveResourceLoadsWithItsFormatAndSamples) {
    for (const WaveRow& row : wave_rows) {
        SCOPED_TRACE(row.id);
        Bytes file = wave_file(row.id);
        ASSERT_GT(file.size(), 44u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "WAVE");
        EXPECT_EQ(le32(file, 4), file.size() - 8);
        std::vector<std::string> order;
        for (const TopChunk& c : chunks_of(file)) order.push_back(c.id);
        EXPECT_EQ(order, row.chunk_order);

        place(row.gauge);
        const ph::SoundBufferRecord* b = buffer(row.gauge);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->format_tag, 1);
        EXPECT_EQ(b->channels, 1);
        EXPECT_EQ(b->samples_per_second, 22050u);
        EXPECT_EQ(b->bits_per_sample, row.bits);
        EXPECT_EQ(b->samples.size(), row.sample_bytes);
        EXPECT_EQ(b->samples, data_of(file));
    }
    EXPECT_EQ(sound_available, 1);
}

TEST_F(FixtureSounds, ChunkSearchSkipsOtherChunksAndPadBytes) {
    // Resource 10 rebuilt with an odd-sized chunk (and its pad byte) and a
    // "LIST" before "fmt ", and another chunk between "fmt " and "data".
    Bytes original = wave_file(10);
    std::vector<TopChunk> chunks = chunks_of(original);
    auto raw = [&](const std::string& id) {
        const TopChunk& c = chunk_named(chunks, id);
        return Bytes(original.begin() + c.offset, original.begin() + c.offset + 8 + c.size);
    };
    Bytes odd = {'J', 'U', 'N', 'K', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    Bytes wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Bytes& part : {raw("LIST"), odd, raw("fmt "), odd, raw("data")}) wave.insert(wave.end(), part.begin(), part.end());
    put_le32(wave, 4, static_cast<uint32_t>(wave.size() - 8));
    os.wave_resources[10] = wave;

    place("Fixture_Switch");
    ASSERT_NE(buffer("Fixture_Switch"), nullptr);
    EXPECT_EQ(buffer("Fixture_Switch")->samples, data_of(original));
    EXPECT_EQ(sound_available, 1);
}

TEST_F(FixtureSounds, AClickWhileTheSoundStillPlaysStartsNoSecondCopy) {
    ph::Instance& brake = place("Fixture_Brake");  // 10304 bytes at 22050 bytes/s: 0.47 s
    click(brake);
    click(brake);
    ASSERT_EQ(os.plays.size(), 2u);
    EXPECT_TRUE(os.plays[0].started);
    EXPECT_FALSE(os.plays[1].started);
    EXPECT_EQ(os.plays[0].buffer, os.plays[1].buffer);
    EXPECT_EQ(ph::live_sound_buffers(os), 1u);  // one buffer per gauge, whatever the clicks

    ph::run_frame(host);  // 1/18 s later: still playing
    click(brake);
    EXPECT_FALSE(os.plays.back().started);
    while (host.time < 0.5) ph::run_frame(host);
    click(brake);
    EXPECT_TRUE(os.plays.back().started);
    EXPECT_EQ(ph::started_plays(os, "Fixture_Brake"), 2u);
    EXPECT_EQ(host.key_events.size(), 4u);  // every click acted
}

TEST_F(FixtureSounds, ReinstallAfterKillCreatesNewObjectsAndReloadsLeakNothing) {
    ph::Instance& radio = place("Fixture_Radio");
    const ph::SoundBufferRecord* first = buffer("Fixture_Radio");
    ASSERT_NE(first, nullptr);
    for (int reload = 0; reload < 20; ++reload) {
        ph::kill(host, radio);
        EXPECT_EQ(ph::live_sound_buffers(os), 0u);
        EXPECT_EQ(ph::live_sound_devices(os), 0u);
        ph::reinstall(host, radio);
        EXPECT_EQ(ph::live_sound_buffers(os), 1u);
        EXPECT_EQ(ph::live_sound_devices(os), 1u);
        EXPECT_TRUE(os.global_blocks.empty());
    }
    const ph::SoundBufferRecord* now = buffer("Fixture_Radio");
    EXPECT_NE(now->id, first->id);
    EXPECT_EQ(os.devices.size(), 21u);
    EXPECT_EQ(os.global_blocks_allocated, 21u);
    click(radio);
    EXPECT_EQ(os.plays.back().buffer, now->id);
}

struct ProgramRow {
    const char* program_file_name;
    const char* window_class;
};

const ProgramRow program_rows[] = {
    {"FS9", "FS98MAIN"},  // three characters, no "C" in front
    {"C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\fs9.exe", "FS98MAIN"},  // folders do not count
    {"C:\\FS9\\FS9", "FS98MAIN"},
    {"FS2002.exe", "FS98MAIN"},
    {"fs9.old.exe", "FS98MAIN"},
    {"/opt/sim/panelhost", "FS98MAIN"},
    {"", "FS98MAIN"},  // unknown
    {"ab2.exe", "FS98MAIN"},  // a "2" third is not fourth
    {"D:\\Games\\CFS2\\CFS2.EXE", "MSCFSMAIN"},
    {"Combat.exe", "MSCFSMAIN"},
    {"C", "MSCFSMAIN"},
    {"FS92.exe", "MSCFSMAIN"},
    {"/usr/games/abc2xyz", "MSCFSMAIN"},
};

TEST_F(FixtureSounds, WindowClassFollowsTheProgramFileName) {
    ph::register_window(os, "MSCFSMAIN");
    for (const ProgramRow& row : program_rows) {
        SCOPED_TRACE(row.program_file_name);
        os.program_file_name = row.program_file_name;
        ph::Instance& sw = place("Fixture_Switch");
        ASSERT_NE(device("Fixture_Switch"), nullptr);
        EXPECT_EQ(device("Fixture_Switch")->window_class, row.window_class);
        ph::kill(host, sw);
    }
    EXPECT_EQ(sound_available, 1);
}

TEST_F(FixtureSounds, WithoutTheWindowOfItsClassSoundSwitchesOff) {
    os.program_file_name = "CFS2.EXE";  // wants MSCFSMAIN; the host has FS98MAIN only
    ph::Instance& sw = place("Fixture_Switch");
    EXPECT_EQ(sound_available, 0);
    EXPECT_EQ(buffer("Fixture_Switch"), nullptr);
    click(sw);
    EXPECT_TRUE(os.plays.empty());
    EXPECT_EQ(host.key_events.size(), 1u);

    // A machine without any top-level window: the same.
    ph::kill(host, sw);
    fresh_module_load();
    os.program_file_name = "fs9.exe";
    ph::remove_windows(os);
    ph::reinstall(host, sw);
    EXPECT_EQ(sound_available, 0);
    EXPECT_EQ(ph::live_sound_buffers(os), 0u);
}

// ---------------------------------------------------------------------------
// Failure paths: each switches sound off for every gauge, clicks keep
// working, kills release nothing, and later installs still try a device.

struct FaultRow {
    const char* name;
    uint32_t fault;
    bool at_install;  // else at the first click
};

const FaultRow fault_rows[] = {
    {"no host window", KORVAN_FAULT_NO_HOST_WINDOW, true},
    {"device creation", KORVAN_FAULT_DEVICE_CREATION, true},
    {"cooperative level", KORVAN_FAULT_COOPERATIVE_LEVEL, true},
    {"missing resource", KORVAN_FAULT_RESOURCE_MISSING, true},
    {"malformed WAVE", KORVAN_FAULT_MALFORMED_WAVE, true},
    {"buffer creation", KORVAN_FAULT_BUFFER_CREATION, true},
    {"buffer lock", KORVAN_FAULT_BUFFER_LOCK, true},
    {"play", KORVAN_FAULT_PLAY, false},
};

TEST_F(FixtureSounds, EveryFailureSwitchesAllSoundOffWhileClicksKeepWorking) {
    for (const FaultRow& row : fault_rows) {
        SCOPED_TRACE(row.name);
        fresh_module_load();
        ph::detach(host);
        host = ph::Host{};
        ph::attach(host, module);

        ph::Instance& sw = place("Fixture_Switch");  // loads before the failure
        ASSERT_NE(buffer("Fixture_Switch"), nullptr);
        os.faults = row.fault;
        ph::Instance& radio = place("Fixture_Radio");
        if (row.at_install) {
            EXPECT_EQ(sound_available, 0);
            EXPECT_EQ(fixture_sounds[2].loaded_size, 0u);
            EXPECT_EQ(fixture_sounds[2].buffer, nullptr);
        } else {
            EXPECT_EQ(sound_available, 1);
            click(sw);  // its play fails
            EXPECT_EQ(sound_available, 0);
            EXPECT_EQ(fixture_sounds[0].buffer, nullptr);
        }
        EXPECT_TRUE(os.global_blocks.empty());
        // Nothing brings sound back, even with the fault gone.
        os.faults = 0;
        const size_t plays = os.plays.size();
        const size_t events = host.key_events.size();
        click(sw);
        click(radio);
        EXPECT_EQ(os.plays.size(), plays);
        EXPECT_EQ(host.key_events.size(), events + 2);

        // Kills release what was made before the failure, sound off or not.
        ph::kill(host, sw);
        ph::kill(host, radio);
        EXPECT_EQ(ph::live_sound_devices(os), 0u);
        EXPECT_EQ(ph::live_sound_buffers(os), 0u);
        EXPECT_EQ(fixture_sounds[0].device, nullptr);
        EXPECT_EQ(fixture_sounds[2].device, nullptr);

        // A creation attempt is still made at install, with its level; the
        // device, of no use without a buffer, is released at once.
        const size_t created = os.devices.size();
        ph::Instance& brake = place("Fixture_Brake");
        ASSERT_EQ(os.devices.size(), created + 1);
        EXPECT_EQ(os.devices.back()->level, 1u);
        EXPECT_TRUE(os.devices.back()->released);
        EXPECT_EQ(buffer("Fixture_Brake"), nullptr);
        EXPECT_EQ(fixture_sounds[1].loaded_size, 0u);
        ph::kill(host, brake);
        EXPECT_EQ(platform_sound_counts().live_devices, 0u);
        EXPECT_EQ(platform_sound_counts().live_buffers, 0u);
    }
}

TEST_F(FixtureSounds, AFailedStepLeavesNothingOfItsOwnBehind) {
    // Whichever step fails, the install releases what it made before it
    // returns (a device refused its level, a buffer that could not be filled,
    // the device of a failed load); the block of samples never outlives the load.
    for (const FaultRow& row : fault_rows) {
        if (!row.at_install) continue;
        SCOPED_TRACE(row.name);
        fresh_module_load();
        os.faults = row.fault;
        const size_t devices = os.devices.size(), buffers = os.buffers.size();
        ph::Instance& radio = place("Fixture_Radio");
        EXPECT_EQ(sound_available, 0);
        EXPECT_EQ(ph::live_sound_devices(os), 0u);
        EXPECT_EQ(ph::live_sound_buffers(os), 0u);
        EXPECT_EQ(fixture_sounds[2].device, nullptr);
        EXPECT_EQ(fixture_sounds[2].buffer, nullptr);
        EXPECT_TRUE(os.global_blocks.empty());
        // The steps before the failing one did run.
        const bool device_made = row.fault != KORVAN_FAULT_DEVICE_CREATION;
        EXPECT_EQ(os.devices.size(), devices + device_made);
        const bool buffer_made = row.fault == KORVAN_FAULT_BUFFER_LOCK;
        EXPECT_EQ(os.buffers.size(), buffers + buffer_made);
        ph::kill(host, radio);
    }
    os.faults = 0;
    EXPECT_EQ(platform_sound_counts().live_devices, 0u);
    EXPECT_EQ(platform_sound_counts().live_buffers, 0u);
}

// ---------------------------------------------------------------------------
// A gauge placed more than once (two panel windows showing the same radio):
// its instances share its one sound, and the last kill releases it.

TEST_F(FixtureSounds, InstancesShareOneSoundAndTheLastKillReleasesIt) {
    ph::Instance& first = place("Fixture_Switch");
    ph::Instance& second = place("Fixture_Switch");
    ph::Instance& third = place("Fixture_Switch");
    // The first install made the objects; the others made no device call.
    EXPECT_EQ(os.devices.size(), 1u);
    EXPECT_EQ(os.buffers.size(), 1u);
    EXPECT_EQ(fixture_sounds[0].users, 3u);
    const ph::SoundBufferRecord* b = buffer("Fixture_Switch");

    // Killing instances in any order silences none of the living ones.
    ph::kill(host, second);
    click(first);
    click(third);
    EXPECT_EQ(os.plays.size(), 2u);
    EXPECT_EQ(os.plays.back().buffer, b->id);
    ph::kill(host, first);
    EXPECT_FALSE(b->released);
    while (host.time < 0.2) ph::run_frame(host);  // the first play has ended
    click(third);
    EXPECT_TRUE(os.plays.back().started);

    // An instance installed again while another lives joins its objects.
    ph::reinstall(host, first);
    EXPECT_EQ(os.devices.size(), 1u);
    ph::kill(host, third);
    ph::kill(host, first);
    EXPECT_TRUE(b->released);
    EXPECT_TRUE(os.devices[0]->released);
    EXPECT_EQ(fixture_sounds[0].users, 0u);

    // After the last kill the next install creates new objects.
    ph::reinstall(host, second);
    EXPECT_EQ(os.devices.size(), 2u);
    EXPECT_EQ(ph::live_sound_buffers(os), 1u);
    ph::kill(host, second);
    EXPECT_EQ(ph::live_sound_devices(os), 0u);
}

TEST_F(FixtureSounds, TheLastKillReleasesAlsoWhileSoundIsOff) {
    // Sound switched off by a failed play, and by another gauge's failed
    // install: the objects made before are released by the last kill.
    struct Case {
        const char* name;
        bool play_fails;
    } cases[] = {{"play fails", true}, {"another gauge's load fails", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_module_load();
        ph::Instance& first = place("Fixture_Switch");
        ph::Instance& second = place("Fixture_Switch");
        if (c.play_fails) {
            os.faults = KORVAN_FAULT_PLAY;
            click(first);
            EXPECT_EQ(fixture_sounds[0].buffer, nullptr);  // released at the failure
            EXPECT_EQ(ph::live_sound_buffers(os), 0u);
        } else {
            os.faults = KORVAN_FAULT_RESOURCE_MISSING;
            place("Fixture_Radio");
            EXPECT_NE(fixture_sounds[0].buffer, nullptr);  // kept, silent
        }
        os.faults = 0;
        EXPECT_EQ(sound_available, 0);
        ph::kill(host, first);
        EXPECT_NE(fixture_sounds[0].device, nullptr);  // the second still counts
        ph::kill(host, second);
        EXPECT_EQ(ph::live_sound_devices(os), 0u);
        EXPECT_EQ(ph::live_sound_buffers(os), 0u);
        ph::remove_all(host);
    }
}

// ---------------------------------------------------------------------------
// Damaged WAVE resources: each fails cleanly, reading nothing outside its
// bytes (the host hands them over in a block of exactly their size, so the
// sanitizers see any read past the end).

struct DamagedWave {
    std::string name;
    Bytes bytes;
};

std::vector<DamagedWave> damaged_waves() {
    const Bytes good = wave_file(10);
    const std::vector<TopChunk> chunks = chunks_of(good);
    const size_t fmt = chunk_named(chunks, "fmt ").offset, data = chunk_named(chunks, "data").offset;
    std::vector<DamagedWave> cases;
    auto edit = [&](const std::string& name, auto change) {
        Bytes b = good;
        change(b);
        cases.push_back({name, b});
    };
    for (size_t n = 0; n < good.size(); ++n) cases.push_back({"cut to " + std::to_string(n), Bytes(good.begin(), good.begin() + n)});
    edit("not RIFF", [](Bytes& b) { b[3] = 'X'; });
    edit("form AVI", [](Bytes& b) { b[8] = 'A', b[9] = 'V', b[10] = 'I', b[11] = ' '; });
    edit("RIFF size past the end", [&](Bytes& b) { put_le32(b, 4, static_cast<uint32_t>(b.size())); });
    edit("RIFF size 0xFFFFFFFF", [](Bytes& b) { put_le32(b, 4, 0xFFFFFFFF); });
    edit("RIFF size ends inside data", [&](Bytes& b) { put_le32(b, 4, static_cast<uint32_t>(data + 100 - 8)); });
    edit("fmt of 8 bytes", [&](Bytes& b) { put_le32(b, fmt + 4, 8); });
    edit("fmt size 0xFFFFFFF8", [&](Bytes& b) { put_le32(b, fmt + 4, 0xFFFFFFF8); });
    edit("data one byte longer than the file", [&](Bytes& b) { put_le32(b, data + 4, static_cast<uint32_t>(b.size() - data - 8 + 1)); });
    edit("data size 0xFFFFFFFF", [&](Bytes& b) { put_le32(b, data + 4, 0xFFFFFFFF); });
    edit("data empty", [&](Bytes& b) {
        put_le32(b, data + 4, 0);
        b.erase(b.begin() + static_cast<long>(data + 8), b.end());
        put_le32(b, 4, static_cast<uint32_t>(b.size() - 8));
    });
    edit("no data chunk", [&](Bytes& b) { b[data + 3] = 'x'; });
    edit("no fmt chunk", [&](Bytes& b) { b[fmt] = 'F'; });
    edit("data before fmt", [&](Bytes& b) {
        Bytes fmt_chunk(b.begin() + static_cast<long>(fmt), b.begin() + static_cast<long>(data));
        b.erase(b.begin() + static_cast<long>(fmt), b.begin() + static_cast<long>(data));
        b.insert(b.end(), fmt_chunk.begin(), fmt_chunk.end());
        // the "LIST" that followed "data" now sits between it and "fmt "
    });
    edit("not PCM", [&](Bytes& b) { b[fmt + 8] = 2; });
    edit("12-bit samples", [&](Bytes& b) { b[fmt + 8 + 14] = 12; });
    edit("block align 2 for 8-bit mono", [&](Bytes& b) { b[fmt + 8 + 12] = 2; });
    cases.push_back({"empty", {}});
    return cases;
}

TEST_F(FixtureSounds, DamagedWavesFailWithoutReadingOutOfBounds) {
    // The untouched bytes through the same path load.
    os.wave_resources[10] = wave_file(10);
    place("Fixture_Switch");
    ASSERT_EQ(fixture_sounds[0].loaded_size, 1914u);
    ph::remove_all(host);

    for (const DamagedWave& damaged : damaged_waves()) {
        SCOPED_TRACE(damaged.name);
        fresh_module_load();
        os.wave_resources[10] = damaged.bytes;
        const size_t buffers = ph::live_sound_buffers(os);
        place("Fixture_Switch");
        EXPECT_EQ(fixture_sounds[0].loaded_size, 0u);
        EXPECT_EQ(sound_available, 0);
        EXPECT_EQ(ph::live_sound_buffers(os), buffers);
        EXPECT_TRUE(os.global_blocks.empty());
        ph::remove_all(host);
        if (HasFailure()) break;
    }
}

TEST_F(FixtureSounds, TheReportListsTheSoundsPlayedSinceTheLastOne) {
    ph::Instance& sw = place("Fixture_Switch");
    ph::Instance& radio = place("Fixture_Radio");
    click(sw);
    click(sw);
    ph::run_frame(host);
    std::string report = ph::report_state(host, 0, 0, 0);
    EXPECT_NE(report.find("sounds played:\n  t=0.00  Fixture_Switch  1914 bytes, 8-bit 22050 Hz\n"
                          "  t=0.00  Fixture_Switch  (still playing: no second copy)\n"),
              std::string::npos)
        << report;
    click(radio);
    report = ph::report_state(host, 0, 0, 2);
    EXPECT_EQ(report.find("Fixture_Switch  1914"), std::string::npos) << report;
    EXPECT_NE(report.find("Fixture_Radio  6014 bytes, 16-bit 22050 Hz"), std::string::npos) << report;
}

// ---------------------------------------------------------------------------
// The catalogue's sound-owning gauges and the WAVE each loads. Each has a
// gauge callback that owns its sound device.

struct SoundRow {
    const char* gauge;
    uint32_t wave;
};

const SoundRow sound_rows[] = {
    {"Alternator_Switch_1", 10},     {"Alternator_Switch_2", 10},      {"Annunciator_Lamp_Test", 10},
    {"Battery_Switch", 10},          {"Beacon_Lights_Switch", 10},     {"Enrich_Knob_Left", 10},
    {"Enrich_Knob_Right", 10},       {"Left_Fuel_Pump_Switch", 10},    {"Right_Fuel_Pump_Switch", 10},
    {"Fuel_Qty_Switches", 10},       {"Fuel_Crossfeed_Switch", 10},    {"Total_Fuel_Consumption", 10},
    {"Fuel_Valve_Left", 10},         {"Fuel_Valve_Right", 10},         {"Inverter_Switch_1", 10},
    {"Inverter_Switch_2", 10},       {"Landing_Taxi_Lights_Switch", 10}, {"Navigation_Lights_Switch", 10},
    {"Panel_Lights_Switch", 10},     {"Pitot_Heat_Switch", 10},        {"Prop_Deice_Switch", 10},
    {"Starter_Switch_Left", 10},     {"Starter_Switch_Right", 10},     {"Strobe_Lights_Switch", 10},
    {"Wings_Deice_Switch", 10},
    {"Parking_Brake", 20},
    {"Bendix_KN53_NAV1", 30},        {"Bendix_KN53_NAV2", 30},         {"Bendix_KR87_ADF1", 30},
    {"Bendix_KT76A_ATC", 30},        {"Bendix_KY196_COM1", 30},        {"Bendix_KY196_COM2", 30},
    {"Bendix_KD1572_DME", 30},       {"Autopilot", 30},                {"King_RMI", 30},
    {"Master_Caution_Light", 30},    {"Master_Warning_Light", 30},
};
static_assert(std::size(sound_rows) == 37);

void PrintTo(const SoundRow& row, std::ostream* out) { *out << row.gauge << " loads WAVE " << row.wave; }

struct WaveShape {
    uint16_t bits;
    uint32_t bytes;
};
WaveShape shape_of(uint32_t wave) {
    for (const WaveRow& row : wave_rows)
        if (row.id == wave) return {row.bits, row.sample_bytes};
    return {0, 0};
}

const GaugeHeader* catalogue_gauge(const std::string& name) {
    for (int i = 0; i < GAUGE_COUNT; ++i)
        if (name == Linkage.gauges[i]->name) return Linkage.gauges[i];
    return nullptr;
}

class SoundOwningGauge : public Panel, public ::testing::WithParamInterface<SoundRow> {
protected:
    void SetUp() override {
        fresh_module_load();
        Panel::SetUp();
    }
};

TEST_P(SoundOwningGauge, LoadsItsWaveAtInstallAndReleasesItAtKill) {
    const SoundRow& row = GetParam();
    const GaugeHeader* gauge = catalogue_gauge(row.gauge);
    ASSERT_NE(gauge, nullptr) << row.gauge;
    ASSERT_NE(gauge->callback, nullptr) << row.gauge << " has no gauge callback to own its sound";

    ph::Instance& instance = place(row.gauge);
    ASSERT_EQ(host.os.devices.size(), 1u);
    const ph::SoundDeviceRecord& device = *host.os.devices[0];
    EXPECT_EQ(device.gauge, row.gauge);
    EXPECT_EQ(device.level, 1u);
    const ph::SoundBufferRecord* buffer = ph::gauge_sound_buffer(host.os, row.gauge);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(host.os.buffers.size(), 1u);
    WaveShape shape = shape_of(row.wave);
    EXPECT_EQ(buffer->bits_per_sample, shape.bits);
    EXPECT_EQ(buffer->samples.size(), shape.bytes);
    EXPECT_EQ(buffer->samples, data_of(wave_file(row.wave)));
    EXPECT_EQ(sound_available, 1);

    // A second copy shares the objects; they go with the last of the two.
    ph::Instance& twin = place(row.gauge);
    EXPECT_EQ(host.os.devices.size(), 1u);
    EXPECT_EQ(host.os.buffers.size(), 1u);
    ph::kill(host, instance);
    EXPECT_FALSE(buffer->released);
    EXPECT_FALSE(device.released);
    ph::kill(host, twin);
    EXPECT_TRUE(buffer->released);
    EXPECT_TRUE(device.released);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundOwningGauge, ::testing::ValuesIn(sound_rows),
                         [](const ::testing::TestParamInfo<SoundRow>& info) { return std::string(info.param.gauge); });

using SoundlessGauges = Panel;

TEST_F(SoundlessGauges, OpenNoSoundDevice) {
    std::set<std::string> owners;
    for (const SoundRow& row : sound_rows) owners.insert(row.gauge);
    for (int i = 0; i < GAUGE_COUNT; ++i) {
        const std::string name = Linkage.gauges[i]->name;
        if (owners.count(name)) continue;
        place(name);
        for (auto& device : host.os.devices) EXPECT_NE(device->gauge, name);
    }
}

}  // namespace

namespace {

// The module loaded from its file finds the panel host's services on its own
// (korvan_portable_os), as it does linked in.
using ModuleFileSounds = ModuleFilePanel;

TEST_F(ModuleFileSounds, GaugesLoadAndReleaseTheirSounds) {
    std::string error;
    for (GaugeHeader* gauge : panel.module.gauges)
        ASSERT_NE(ph::place(host, gauge->name, nullptr, &error), nullptr) << error;
    ASSERT_FALSE(host.os.devices.empty()) << "no gauge of the module file opened a sound device";
    for (auto& device : host.os.devices) {
        SCOPED_TRACE(device->gauge);
        EXPECT_EQ(device->level, 1u);
        const ph::SoundBufferRecord* buffer = ph::gauge_sound_buffer(host.os, device->gauge);
        ASSERT_NE(buffer, nullptr);
        EXPECT_TRUE(buffer->samples.size() == 1914 || buffer->samples.size() == 10304 || buffer->samples.size() == 6014);
    }
    EXPECT_TRUE(host.os.global_blocks.empty());
    ph::remove_all(host);
    EXPECT_EQ(ph::live_sound_devices(host.os), 0u);
    EXPECT_EQ(ph::live_sound_buffers(host.os), 0u);
}

}  // namespace

#endif
