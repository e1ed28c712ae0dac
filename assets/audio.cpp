/*
 * Writes generated sound to disk, either as 16-bit mono WAV or as stereo constant-bitrate MP3
 * through LAME, and shapes signal levels in place. Both writers turn float samples into 16-bit
 * values with toPcm. openOut creates any missing parent directories and throws if the file cannot
 * be opened. writeMp3 encodes the whole track into memory and patches its first frame with LAME's
 * tag before any file is opened, so a failed encode leaves no partial file behind.
 */
#include "assets/audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "assets/paint.h"

namespace assets {
namespace {

// Little-endian, low byte first: 0x1234 is written as 0x34 then 0x12.
void put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
// The low half goes first, which makes the 32-bit value little-endian as well.
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

// Input outside [-1, 1] is clamped, so -32768 is never produced. For example, 0.5 gives 16383.5,
// which lround makes 16384, and -2 becomes -32767.
short toPcm(float v) {
    double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<short>(std::lround(s));
}

std::ofstream openOut(const std::filesystem::path& root, std::string_view path) {
    std::filesystem::path out = outputPath(root, path);
    std::filesystem::create_directories(out.parent_path());
    std::ofstream f(out, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + out.string());
    return f;
}

}  // namespace

void writeWav(const std::filesystem::path& root, std::string_view path, const Signal& mono) {
    std::ofstream f = openOut(root, path);
    // Each sample takes two bytes. The RIFF size adds the 36 header bytes that follow that field,
    // so 44100 samples give a data size of 88200 and a RIFF size of 88236.
    const std::uint32_t bytes = static_cast<std::uint32_t>(mono.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kSampleRate);
    // The byte rate is the sample rate times the 2-byte block, 88200 at 44100 Hz.
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // The unsigned cast keeps the two's-complement bit pattern, so negative samples are written
    // correctly.
    for (float v : mono) put16(f, static_cast<std::uint16_t>(toPcm(v)));
    if (!f) throw std::runtime_error("write failed");
}

void writeMp3(const std::filesystem::path& root, std::string_view path, const Signal& left, const Signal& right,
              int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 1);  // the LAME tag lets decoders drop the encoder's delay
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");

    // The loop's length follows left and reads r at the same offsets, so right must hold at least
    // as many samples as left.
    std::vector<short> l(left.size()), r(right.size());
    std::transform(left.begin(), left.end(), l.begin(), toPcm);
    std::transform(right.begin(), right.end(), r.begin(), toPcm);
    std::vector<unsigned char> mp3;
    const int chunk = 8192;
    // 1.25 × 8192 + 7200 gives 17440 bytes for each call's output. The flush at the end reuses the
    // same buffer.
    std::vector<unsigned char> buf(static_cast<size_t>(1.25 * chunk + 7200));
    for (size_t at = 0; at < l.size(); at += chunk) {
        int n = static_cast<int>(std::min<size_t>(chunk, l.size() - at));
        int got = lame_encode_buffer(lame, &l[at], &r[at], n, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) throw std::runtime_error("lame_encode_buffer failed");
        mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    }
    // The flush emits the frames LAME still holds from the last partial chunk.
    int got = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (got < 0) throw std::runtime_error("lame_encode_flush failed");
    mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    // Rewrite the first frame with the finished LAME/Xing tag.
    std::vector<unsigned char> tag(2880);
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // The tag is copied over the start of the stream only when LAME returns one and it fits inside
    // the encoded data.
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag.begin(), tag.begin() + tagSize, mp3.begin());
    lame_close(lame);

    std::ofstream f = openOut(root, path);
    f.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!f) throw std::runtime_error("write failed");
}

// This finds the largest magnitude and scales every sample by peak / m. A signal that is empty or
// all zeros is left as it is. For example, with a largest magnitude of 0.5 and peak 0.9, every
// sample is multiplied by 1.8.
void normalise(Signal& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v = static_cast<float>(v * peak / m);
}

// Dividing by tanh(drive) makes an input of 1 map to exactly 1. With drive 1 the scale is about
// 1.313, so 0.5 becomes tanh(0.5) × 1.313, about 0.607.
void saturate(Signal& s, double drive) {
    const double scale = 1.0 / std::tanh(drive);
    for (float& v : s) v = static_cast<float>(std::tanh(drive * v) * scale);
}

// Both channels share one maximum, so their balance is kept: a left peak of 0.8 and a right peak
// of 0.4 with peak 1 become 1.0 and 0.5.
void normalise(Signal& left, Signal& right, double peak) {
    float m = 0;
    for (float v : left) m = std::max(m, std::abs(v));
    for (float v : right) m = std::max(m, std::abs(v));
    if (m > 0) {
        for (float& v : left) v = static_cast<float>(v * peak / m);
        for (float& v : right) v = static_cast<float>(v * peak / m);
    }
}

}  // namespace assets
