// make_waves: synthesizes the module's three click sounds and writes them as
// the WAVE resources 10, 20 and 30 (resources/wave_<id>.wav).
//
//   make_waves DIR            writes the three files into DIR
//   make_waves --check DIR    exits 1 unless DIR holds exactly these bytes
//
// Integer arithmetic only, so every machine and build makes the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put_u16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put_u32(Bytes& b, uint32_t v) {
    put_u16(b, v & 0xFFFF);
    put_u16(b, v >> 16);
}
void put_id(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk: id, size, body and the pad byte of an odd body.
Bytes chunk(const char* id, const Bytes& body) {
    Bytes b;
    put_id(b, id);
    put_u32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes fmt_chunk(uint32_t bits) {
    const uint32_t rate = 22050, channels = 1, block = channels * bits / 8;
    Bytes body;
    put_u16(body, 1);  // PCM
    put_u16(body, channels);
    put_u32(body, rate);
    put_u32(body, rate * block);
    put_u16(body, block);
    put_u16(body, bits);
    return chunk("fmt ", body);
}

Bytes text(const char* s) {
    Bytes b(s, s + std::strlen(s) + 1);
    return b;
}

Bytes list_chunk(const char* name) {
    Bytes body;
    put_id(body, "INFO");
    Bytes inam = chunk("INAM", text(name));
    Bytes isft = chunk("ISFT", text("Korvan_Instr make_waves"));
    body.insert(body.end(), inam.begin(), inam.end());
    body.insert(body.end(), isft.begin(), isft.end());
    return chunk("LIST", body);
}

// ---------------------------------------------------------------------------
// Synthesis, in 16-bit samples at 22050 Hz.

struct Noise {
    uint32_t state;
    int32_t next() {  // xorshift32, -32768..32767
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int32_t>(state >> 16) - 32768;
    }
};

// A triangle wave of the period (samples), -32768..32767.
int32_t triangle(uint32_t n, uint32_t period) {
    uint32_t p = (n % period) * 65536 / period;  // 0..65535
    int32_t v = p < 32768 ? static_cast<int32_t>(p) * 2 - 32768 : 98304 - static_cast<int32_t>(p) * 2;
    return v > 32767 ? 32767 : v;
}

// One strike: a noise burst that dies fast and a ringing tone that dies
// slower, both decaying by a factor per sample (Q16).
struct Strike {
    uint32_t start;
    int32_t level;          // Q16 of full scale
    uint32_t noise_decay;   // Q16 per sample
    uint32_t tone_period;   // samples
    uint32_t tone_decay;    // Q16 per sample
};

std::vector<int32_t> render(uint32_t samples, const std::vector<Strike>& strikes, uint32_t seed) {
    std::vector<int32_t> out(samples, 0);
    Noise noise{seed};
    for (const Strike& s : strikes) {
        int64_t noise_env = s.level, tone_env = s.level / 2;
        for (uint32_t n = s.start; n < samples; ++n) {
            int64_t v = noise.next() * noise_env / 65536 + triangle(n - s.start, s.tone_period) * tone_env / 65536;
            out[n] += static_cast<int32_t>(v);
            noise_env = noise_env * s.noise_decay / 65536;
            tone_env = tone_env * s.tone_decay / 65536;
        }
    }
    // A short fade-in and a fade-out over the last 64 samples: no click of
    // its own at either end.
    for (uint32_t n = 0; n < samples; ++n) {
        uint32_t edge = n < samples - 1 - n ? n : samples - 1 - n;
        if (edge < 64) out[n] = out[n] * static_cast<int32_t>(edge) / 64;
        if (out[n] > 32767) out[n] = 32767;
        if (out[n] < -32768) out[n] = -32768;
    }
    return out;
}

Bytes samples_8bit(const std::vector<int32_t>& s) {
    Bytes b;
    for (int32_t v : s) b.push_back(static_cast<uint8_t>((v >> 8) + 128));
    return b;
}

Bytes samples_16bit(const std::vector<int32_t>& s) {
    Bytes b;
    for (int32_t v : s) put_u16(b, static_cast<uint16_t>(v));
    return b;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    put_id(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    put_id(b, "RIFF");
    put_u32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// 10: a toggle switch, 1914 samples: the snap over centre and the stop.
Bytes wave_10() {
    std::vector<int32_t> s = render(1914,
                                    {{40, 52000, 63000, 9, 65000}, {700, 30000, 62500, 11, 64800}}, 0x1A2B3C4Du);
    return riff({fmt_chunk(8), chunk("data", samples_8bit(s)), list_chunk("Switch")});
}

// 20: the parking brake handle, 10304 samples: a ratchet of eight teeth
// and the thump of the handle at its stop.
Bytes wave_20() {
    std::vector<Strike> strikes;
    for (uint32_t i = 0; i < 8; ++i) strikes.push_back({60 + i * 950, 26000 + 2500 * static_cast<int32_t>(i), 62000, 7, 64000});
    strikes.push_back({8400, 60000, 63500, 40, 65300});
    std::vector<int32_t> s = render(10304, strikes, 0x5EED2004u);
    return riff({list_chunk("Parking brake"), fmt_chunk(8), chunk("data", samples_8bit(s))});
}

// 30: a radio knob detent, 3007 16-bit samples: two soft clicks.
Bytes wave_30() {
    std::vector<int32_t> s = render(3007, {{30, 36000, 62500, 6, 64800}, {1500, 22000, 62500, 6, 64800}}, 0xC0FFEE30u);
    return riff({fmt_chunk(16), chunk("data", samples_16bit(s)), list_chunk("Radio knob")});
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 2 || check)) {
        std::fputs("usage: make_waves [--check] DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[argc - 1];
    const struct {
        const char* file;
        Bytes bytes;
    } waves[] = {{"wave_10.wav", wave_10()}, {"wave_20.wav", wave_20()}, {"wave_30.wav", wave_30()}};
    int status = 0;
    for (const auto& w : waves) {
        const std::string path = dir + "/" + w.file;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            Bytes found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) found.clear();
            if (found != w.bytes) {
                std::fprintf(stderr, "make_waves: %s differs from the generator's output\n", path.c_str());
                status = 1;
            }
        } else {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
            if (!out) {
                std::fprintf(stderr, "make_waves: cannot write %s\n", path.c_str());
                status = 1;
            }
        }
    }
    return status;
}
