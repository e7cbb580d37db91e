// BMP files: the module's bitmaps (written by the artwork generator, read by
// the renderer), panel backgrounds, and pictures the panel host writes.
#include "panelhost/bmp.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "panelhost/limits.h"

namespace ph {

// The low byte goes out first, as BMP fields need: 2835 (0x0B13) is written as 13 0B. Bits above
// the low 16 are dropped.
static void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF)), out.push_back(static_cast<char>(v >> 8 & 0xFF));
}
static void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF), put16(out, v >> 16);
}

// The file header and the 40-byte info header; 2835 pixels a metre is 72 dpi.
static std::string bmp_headers(const Picture& picture, uint32_t bits, uint32_t row, uint32_t colours) {
    // Where the pixels start: 54 without a palette, 54 + 4 * 256 = 1078 with a full one.
    const uint32_t offset = 14 + 40 + 4 * colours;
    const uint32_t data = row * static_cast<uint32_t>(picture.height);
    std::string out;
    out.reserve(offset + data);
    out.push_back('B'), out.push_back('M');
    put32(out, offset + data), put32(out, 0), put32(out, offset);
    // A positive height means that the bottom row is stored first, so both encoders must run their
    // rows from height - 1 down to 0.
    put32(out, 40), put32(out, static_cast<uint32_t>(picture.width)), put32(out, static_cast<uint32_t>(picture.height));
    put16(out, 1), put16(out, bits);
    put32(out, 0), put32(out, data), put32(out, 2835), put32(out, 2835), put32(out, colours), put32(out, 0);
    return out;
}

// 8 bits with a palette in order of first use; empty past 256 colours.
static std::string encode_bmp8(const Picture& picture) {
    // The map finds a colour's palette position for the second pass; the vector keeps the order of
    // first use, which the sorted map would lose.
    std::map<uint32_t, uint8_t> index;
    std::vector<uint32_t> palette;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const uint32_t c = uint32_t(picture.rgb[i]) << 16 | uint32_t(picture.rgb[i + 1]) << 8 | picture.rgb[i + 2];
        if (index.count(c)) continue;
        // A 257th colour has no index that fits a byte. A finished file is never empty, so
        // encode_bmp can take the empty string as the sign to write 24 bits instead.
        if (palette.size() == 256) return "";
        index[c] = static_cast<uint8_t>(palette.size());
        palette.push_back(c);
    }
    // BMP rows fill whole groups of 4 bytes: a width of 5 gives a row of 8, a width of 8 stays 8.
    const uint32_t row = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
    std::string out = bmp_headers(picture, 8, row, static_cast<uint32_t>(palette.size()));
    for (uint32_t c : palette) put32(out, c & 0xFFFFFF);  // B, G, R, 0
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            out.push_back(static_cast<char>(index[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]]));
        }
        for (uint32_t pad = static_cast<uint32_t>(picture.width); pad < row; ++pad) out.push_back(0);
    }
    return out;
}

std::string encode_bmp(const Picture& picture, bool palette) {
    if (palette) {
        std::string out = encode_bmp8(picture);
        if (!out.empty()) return out;
    }
    // Three bytes a pixel, rounded up to 4: a width of 5 makes 15 bytes and a row of 16.
    const uint32_t row = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
    std::string out = bmp_headers(picture, 24, row, 0);
    // Rows from the bottom, pixels as B, G, R.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            out.push_back(static_cast<char>(p[2])), out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
        }
        for (uint32_t pad = static_cast<uint32_t>(picture.width) * 3; pad < row; ++pad) out.push_back(0);
    }
    return out;
}

bool write_bmp(const std::string& path, const Picture& picture, std::string* error, bool palette) {
    const std::string out = encode_bmp(picture, palette);
    std::ofstream file(path, std::ios::binary);
    // A file that did not open makes the write fail too, so one test covers both cases.
    if (!file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

bool read_bmp(const std::string& path, Picture* picture, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = path + ": cannot open";
        return false;
    }
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reads a little-endian number of up to four bytes. Bytes past the end of the file count as 0,
    // so header fields can be fetched before the file's length is known to cover them.
    auto get = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (at + i < in.size() ? in[at + i] : 0);
        return v;
    };
    // 26 bytes are the 14-byte file header and the 12-byte OS/2 header, the shortest form read
    // below.
    if (in.size() < 26 || in[0] != 'B' || in[1] != 'M') {
        *error = path + ": not a BMP file";
        return false;
    }
    const uint32_t offset = get(10, 4), header = get(14, 4);
    int32_t width, signed_height;
    uint32_t bits, compression = 0, colours = 0;
    if (header == 12) {  // the OS/2 header, three-byte palette entries
        width = static_cast<int32_t>(get(18, 2)), signed_height = static_cast<int32_t>(get(20, 2));
        bits = get(24, 2);
    } else {
        width = static_cast<int32_t>(get(18, 4)), signed_height = static_cast<int32_t>(get(22, 4));
        bits = get(28, 2), compression = get(30, 4), colours = get(46, 4);
    }
    const int height = signed_height < 0 ? -signed_height : signed_height;
    const bool bit_fields = compression == 3 && (bits == 16 || bits == 32);
    // The sides are bounded before a row size is computed or the picture is allocated from them.
    if (width <= 0 || height <= 0 || width > BMP_SIDE_MAX || height > BMP_SIDE_MAX ||
        (compression != 0 && !bit_fields) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        *error = path + ": only uncompressed BMP files of 1 to 32 bits are read";
        return false;
    }
    // The palette follows the info header, whatever its length: byte 54 for a 40-byte header, byte
    // 26 for the OS/2 one.
    const size_t palette_at = 14 + header, entry = header == 12 ? 3 : 4;
    // A count of 0 stands for the full palette, 256 entries at 8 bits and 2 at 1 bit.
    if (bits <= 8 && colours == 0) colours = 1u << bits;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 5-5-5 unless bit fields say otherwise
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    // A 40-byte header has the masks right behind it, at 54; headers of 52 bytes and more hold
    // them inside, at the same place.
    if (bit_fields)
        for (int m = 0; m < 3; ++m) masks[m] = get(header >= 52 ? 54 + 4 * m : palette_at + 4 * m, 4);
    // Stretches a channel to 0..255: mask 0x7C00 gives shift 10 and max 31, so a field of 16
    // becomes 16 * 255 / 31 = 131. A zero mask has no set bit for the loop to stop at, hence the
    // early return.
    auto channel = [](uint32_t v, uint32_t mask) -> uint8_t {
        if (!mask) return 0;
        int shift = 0;
        while (!(mask >> shift & 1)) ++shift;
        const uint32_t max = mask >> shift;
        return static_cast<uint8_t>(((v & mask) >> shift) * 255 / max);
    };
    const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The offset is tested first because the unsigned subtraction would wrap. Past this point all
    // pixel rows lie inside the file, so the loops index it without further tests.
    if (offset > in.size() || in.size() - offset < row * static_cast<size_t>(height)) {
        *error = path + ": truncated";
        return false;
    }
    picture->resize(width, height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of height 3, picture row 0 is stored row 2.
        const size_t source = offset + row * static_cast<size_t>(signed_height < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture->at(x, y);
            if (bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 starts at bit 4,
                // the shift is 8 - 4 - 4 = 0, and the low half of the byte is taken.
                const uint32_t index = in[source + bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                const size_t at = palette_at + index * entry;
                // An index past the palette, or an entry that would run into the pixels, leaves
                // the pixel black as resize made it.
                if (index < colours && at + 2 < offset) p[0] = in[at + 2], p[1] = in[at + 1], p[2] = in[at];
            } else if (bits == 24) {
                const size_t at = source + static_cast<size_t>(x) * 3;
                p[0] = in[at + 2], p[1] = in[at + 1], p[2] = in[at];
            } else {
                const uint32_t v = get(source + static_cast<size_t>(x) * (bits / 8), static_cast<int>(bits / 8));
                p[0] = channel(v, masks[0]), p[1] = channel(v, masks[1]), p[2] = channel(v, masks[2]);
            }
        }
    }
    return true;
}

bool bmp_file_size(const std::string& path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[26] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[0] != 'B' || h[1] != 'M') return false;
    auto i32 = [&](int at) { return static_cast<int32_t>(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | h[at + 3] << 24); };
    const uint32_t header = static_cast<uint32_t>(i32(14));
    if (header == 12) {  // the old OS/2 header: 16-bit sizes
        *width = h[18] | h[19] << 8, *height = h[20] | h[21] << 8;
    } else {
        *width = i32(18), *height = std::abs(i32(22));
    }
    // The sizes have been stored by now even if this is false, so a caller must go by the result.
    return *width > 0 && *height > 0;
}

}  // namespace ph
