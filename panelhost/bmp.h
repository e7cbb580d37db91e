// BMP files: the module's bitmaps (written by the artwork generator, read by
// the renderer), panel backgrounds, and pictures the panel host writes. The
// panel host's one BMP writer and reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ph {

// A 24-bit picture, rows from the top, three bytes R, G, B per pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    void resize(int w, int h) {
        width = w, height = h;
        rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A BMP file's bytes: 24 bits (rows from the bottom, B, G, R, rows padded to
// 4 bytes); with palette, 8 bits and a palette in order of first use when the
// picture has 256 colours or fewer (a third of the size, the same picture).
std::string encode_bmp(const Picture& picture, bool palette = false);
bool write_bmp(const std::string& path, const Picture& picture, std::string* error, bool palette = false);
// Reads a Windows BMP of any depth the simulator's panels use: 1, 4, 8
// (palette), 16 (5-5-5 or bit fields), 24 and 32 bits, uncompressed; the
// module's own bitmaps are 24-bit.
bool read_bmp(const std::string& path, Picture* picture, std::string* error);
// The size of a Windows BMP file from its header; false when it is not one.
bool bmp_file_size(const std::string& path, int* width, int* height);

}  // namespace ph
