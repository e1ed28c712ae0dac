// PNG files made byte by byte: pictures whose header claims what their data
// cannot hold, each a few dozen bytes.
#pragma once

#include <cstdint>
#include <string>

namespace crafted {

inline std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

inline std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    appendBigEndian(out, crc32(type + data));
    return out;
}

// A PNG whose header says width x height, `depth` bits, `colourType`, and
// whose data is one row of a single transparent pixel: 73 bytes whatever it
// claims, and a sound picture when it claims 1x1 in 8-bit RGBA.
inline std::string claimingPng(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6) {
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
    // A zlib stream of one stored block: the row's filter byte and four zero
    // bytes, then their Adler-32 (a = 1, b = 5).
    std::string data("\x78\x01\x01\x05\x00\xFA\xFF", 7);
    data += std::string(5, '\0');
    appendBigEndian(data, 0x00050001u);
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", "");
}

}  // namespace crafted
