/*
 * Decodes PNG files into ARGB Pixels and writes Pixels back as RGBA PNG through libpng, whose
 * fatal errors come back by longjmp. decodePng checks the signature itself and then gives a
 * ReadState to decode. decode reads the header, lets refusedByHeader refuse the picture, sets
 * transforms that make every pixel four bytes and reads the rows straight into the output.
 * ReadState carries the file, the count of unread bytes and the first error between the read
 * callback, the error handler and decodePng. savePng packs RGBA rows into a WriteState, and encode
 * writes them.
 */
#include "platform/core/PngCodec.h"

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <png.h>

#include "platform/core/FileOpen.h"

namespace platform::core {
namespace {

// Deflate spends at least two bits on a match, and a match covers at most
// 258 bytes: no stream holds more than 1032 bytes of rows per byte.
constexpr std::uint64_t kBestDeflateRatio = 1032;

constexpr const char* kNotPng = "not a PNG file";
constexpr const char* kEndsInHeader = "file ends before its header does";
constexpr const char* kEndsInRows = "data ends before the picture's rows do";
constexpr const char* kEndsAfterRows = "file ends before its end chunk";
constexpr const char* kDamaged = "damaged PNG data";

// libpng reports fatal errors by longjmp; warnings are of no interest here.
void quietWarning(png_structp, png_const_charp) {}
// Used only when writing, where no message is kept: a failure shows only as false from encode.
void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Everything that must survive the longjmp lives outside the function that
// calls setjmp.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    std::uint64_t unread = 0;               // bytes of the file libpng has not had yet
    const char* shortRead = kEndsInHeader;  // what running out of bytes means at this point
    std::string error;                      // the first reason given
    std::vector<png_bytep> rowPointers;
    // Frees what libpng created even after a longjmp out of decode, because this state outlives
    // that call; info is passed only when it was made.
    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void keepErrorAndJump(png_structp png, png_const_charp message) {
    auto* st = static_cast<ReadState*>(png_get_error_ptr(png));
    // Only the first reason is kept, so the more precise text that readFromFile stores before
    // calling png_error is not replaced by libpng's later message.
    if (st->error.empty()) st->error = message && *message ? message : kDamaged;
    png_longjmp(png, 1);
}

// A file cut short fails here, whether or not the size check let it by.
void readFromFile(png_structp png, png_bytep data, std::size_t length) {
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, st->file) != length) {
        // A read error gives the system's text. A short read without an error gives the message
        // for the current stage, which decode moves from header to rows to end chunk.
        if (st->error.empty()) st->error = std::ferror(st->file) ? std::strerror(errno) : st->shortRead;
        png_error(png, st->shortRead);
    }
    st->unread = length < st->unread ? st->unread - length : 0;
}

// The header alone decides whether the picture is decoded at all.
bool refusedByHeader(ReadState& st, png_uint_32 width, png_uint_32 height, PictureLimit limit) {
    if (width == 0 || height == 0) {
        st.error = "picture of no pixels";
        return true;
    }
    if (width > static_cast<png_uint_32>(limit.width) || height > static_cast<png_uint_32>(limit.height)) {
        st.error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                   std::to_string(limit.width) + "x" + std::to_string(limit.height);
        return true;
    }
    // The least data that can hold the rows, however well they compress.
    const std::uint64_t bits = std::uint64_t{png_get_channels(st.png, st.info)} * png_get_bit_depth(st.png, st.info);
    // For example, an 8-bit RGBA picture of 4096x4096 has 4×8 bits per pixel, so 67,108,864 row
    // bytes, and it needs at least 65,028 unread bytes to pass.
    const std::uint64_t rowBytes = std::uint64_t{width} * height * bits / 8;
    if (st.unread * kBestDeflateRatio < rowBytes) {
        st.error = kEndsInRows;
        return true;
    }
    return false;
}

bool decode(ReadState& st, PictureLimit limit, Pixels& out) {
    // A longjmp from any libpng call below lands here and returns false. Any reason is already in
    // st.error, and decodePng puts the damaged-data message in place of an empty one.
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_set_read_fn(st.png, &st, readFromFile);
    // decodePng has already read and checked the eight signature bytes, so libpng is told not to
    // expect them.
    png_set_sig_bytes(st.png, 8);
    png_read_info(st.png, st.info);
    st.shortRead = kEndsInRows;
    png_uint_32 width = png_get_image_width(st.png, st.info);
    png_uint_32 height = png_get_image_height(st.png, st.info);
    int colourType = png_get_color_type(st.png, st.info);
    int depth = png_get_bit_depth(st.png, st.info);
    bool hasTrns = png_get_valid(st.png, st.info, PNG_INFO_tRNS) != 0;
    // A tRNS chunk gives transparency to pictures without an alpha channel, so such a picture also
    // counts as having alpha.
    bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    if (refusedByHeader(st, width, height, limit)) return false;

    if (depth == 16) png_set_strip_16(st.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(st.png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(st.png);
    if (hasTrns) png_set_tRNS_to_alpha(st.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(st.png);
    // Opaque pictures get a 0xFF alpha byte after each pixel, so every colour type ends at four
    // bytes per pixel.
    if (!alpha) png_set_filler(st.png, 0xFF, PNG_FILLER_AFTER);
    // Bytes B, G, R, A: on a little-endian machine each pixel is then already
    // the 0xAARRGGBB word, decoded straight into its place.
    png_set_bgr(st.png);
    png_set_interlace_handling(st.png);
    png_read_update_info(st.png, st.info);
    // The row pointers below assume exactly four bytes per pixel, so any other layout is refused
    // before rows are read.
    if (png_get_rowbytes(st.png, st.info) != width * 4) {
        st.error = "a pixel layout that cannot be read";
        return false;
    }

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = alpha;
    out.argb.resize(static_cast<std::size_t>(width) * height);
    auto* bytes = reinterpret_cast<png_bytep>(out.argb.data());
    st.rowPointers.resize(height);
    // The rows point into the output vector itself, so libpng writes each pixel in place.
    for (png_uint_32 y = 0; y < height; ++y) st.rowPointers[y] = bytes + static_cast<std::size_t>(y) * width * 4;
    png_read_image(st.png, st.rowPointers.data());
    st.shortRead = kEndsAfterRows;
    png_read_end(st.png, nullptr);
    if constexpr (std::endian::native != std::endian::little) {
        for (std::uint32_t& px : out.argb) {
            const auto* p = reinterpret_cast<const png_byte*>(&px);
            // On a big-endian machine the B, G, R, A bytes are put back together into the
            // 0xAARRGGBB value.
            px = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
    }
    return true;
}

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> rows;
    std::vector<png_bytep> rowPointers;
    ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool encode(std::FILE* file, WriteState& st, const Pixels& px) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_init_io(st.png, file);
    png_set_IHDR(st.png, st.info, static_cast<png_uint_32>(px.width), static_cast<png_uint_32>(px.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(st.png, st.info);
    png_write_image(st.png, st.rowPointers.data());
    png_write_end(st.png, nullptr);
    return true;
}

}  // namespace

std::string decodePng(const std::string& path, Pixels& out, PictureLimit limit) {
    out = Pixels{};
    std::string whyNot;
    std::uint64_t size = 0;
    FilePtr file = openForReading(path, whyNot, &size);
    if (!file) return whyNot;
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return std::ferror(file.get()) ? systemReason(errno) : kNotPng;
    ReadState st;
    st.file = file.get();
    // The signature bytes are already read, so they do not count as data libpng has yet to get.
    st.unread = size > 8 ? size - 8 : 0;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, keepErrorAndJump, quietWarning);
    if (!st.png) return systemReason(ENOMEM);
    st.info = png_create_info_struct(st.png);
    if (!st.info) return systemReason(ENOMEM);
    Pixels decoded;
    if (!decode(st, limit, decoded)) return st.error.empty() ? kDamaged : st.error;
    // Pixels are decoded into a local first and moved out only on success, which is why `out`
    // stays empty after any failure.
    out = std::move(decoded);
    return {};
}

bool loadPng(const std::string& path, Pixels& out) { return decodePng(path, out).empty(); }

bool savePng(const std::string& path, const Pixels& px) {
    // Empty pictures, and pixel vectors whose length is not width times height, are refused before
    // the file is created.
    if (px.width <= 0 || px.height <= 0 || px.argb.size() != static_cast<std::size_t>(px.width) * px.height) return false;
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    WriteState st;
    st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, quietWarning);
    if (!st.png) return false;
    st.info = png_create_info_struct(st.png);
    if (!st.info) return false;
    st.rows.resize(px.argb.size() * 4);
    for (std::size_t i = 0; i < px.argb.size(); ++i) {
        std::uint32_t v = px.argb[i];
        st.rows[i * 4 + 0] = static_cast<png_byte>(v >> 16);
        st.rows[i * 4 + 1] = static_cast<png_byte>(v >> 8);
        st.rows[i * 4 + 2] = static_cast<png_byte>(v);
        // Each 0xAARRGGBB word becomes bytes R, G, B, A, the order of PNG's RGBA type; for
        // example, 0x80FF0000 gives FF 00 00 80.
        st.rows[i * 4 + 3] = static_cast<png_byte>(v >> 24);
    }
    st.rowPointers.resize(static_cast<std::size_t>(px.height));
    for (int y = 0; y < px.height; ++y) st.rowPointers[static_cast<std::size_t>(y)] = st.rows.data() + static_cast<std::size_t>(y) * px.width * 4;
    if (!encode(file.get(), st, px)) return false;
    // Bytes still held in the stdio buffer are written out here, so a failure to write them shows
    // in the result.
    return std::fflush(file.get()) == 0;
}

}  // namespace platform::core
