/*
 * Plays sounds through SDL_mixer. open starts the mixer and records the device's rate and bytes
 * per frame; load decodes a whole file into one chunk and reserves a run of mixer channels for the
 * sound's voices; start plays the voices in turn. A sound with usable loop points also gets an
 * intro chunk and a loop chunk that point into the whole chunk's samples, and the channel-finished
 * callback starts the loop after the intro through g_followUp. close frees everything and resets
 * the channel count, so handles are indices into sounds_ that hold only until then.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/core/FileOpen.h"
#include "platform/sdl/LoopPoints.h"

namespace platform {

namespace {

// What each channel plays when its current chunk ends: the loop section of a
// sound whose intro is playing. Read by the mixer's thread.
std::atomic<Mix_Chunk*> g_followUp[SdlAudio::MaxChannels];

void onChannelFinished(int channel) {
    if (channel < 0 || channel >= SdlAudio::MaxChannels) return;
    // exchange takes the follow-up exactly once, so when the looping section itself later stops,
    // the channel finds nothing and starts nothing.
    Mix_Chunk* next = g_followUp[channel].exchange(nullptr);
    // Runs inside the mixer with its lock held; the lock is recursive, so
    // starting the loop section here keeps the gap to one mixing buffer.
    if (next) Mix_PlayChannel(channel, next, -1);
}

// Little-endian 32-bit read; the top byte is widened first so its shift does not land in int's
// sign bit.
std::uint32_t le32(const Uint8* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// The sample rate the file was recorded at (loop points count its frames);
// 0 when it cannot be told.
int sourceRate(const std::string& bytes) {
    const std::span<const Uint8> data(reinterpret_cast<const Uint8*>(bytes.data()), bytes.size());
    const std::size_t n = data.size();
    // A WAV's chunks are walked to "fmt ", whose sample rate lies 4 bytes into the chunk's body.
    if (n >= 12 && std::equal(data.begin(), data.begin() + 4, "RIFF") &&
        std::equal(data.begin() + 8, data.begin() + 12, "WAVE")) {
        std::size_t pos = 12;
        while (pos + 8 <= n) {
            const std::uint32_t size = le32(&data[pos + 4]);
            if (std::equal(data.begin() + pos, data.begin() + pos + 4, "fmt ") && pos + 16 <= n)
                return static_cast<int>(le32(&data[pos + 12]));
            // Chunk bodies are padded to an even length, so an odd size skips one more byte.
            pos += 8 + size + (size & 1);
        }
        return 0;
    }
    std::size_t pos = 0;
    if (n >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The ID3v2 tag size is four 7-bit bytes, and bit 4 of the flags adds a 10-byte footer;
        // e.g. size bytes 00 00 02 01 give 257, so the scan starts at 267.
        const std::size_t size = (std::size_t(data[6] & 0x7F) << 21) | (std::size_t(data[7] & 0x7F) << 14) |
                                 (std::size_t(data[8] & 0x7F) << 7) | std::size_t(data[9] & 0x7F);
        pos = 10 + size + ((data[5] & 0x10) ? 10 : 0);
    }
    for (; pos + 4 <= n; ++pos) {
        // A frame sync is eleven set bits; version 1 is reserved and rate index 3 is invalid, so
        // such a match is passed over and the scan goes on.
        if (data[pos] != 0xFF || (data[pos + 1] & 0xE0) != 0xE0) continue;
        const int version = (data[pos + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int index = (data[pos + 2] >> 2) & 3;
        if (version == 1 || index == 3) continue;
        static const int rates[3] = {44100, 48000, 32000};
        // E.g. MPEG-2 with index 1 gives 48000 / 2 = 24000.
        const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
        return rates[index] / divisor;
    }
    return 0;
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

// E.g. volume 128 gives 50*log10(128/255), about -14.97 dB; 255 gives 0 dB, and anything above 255
// is treated as 255.
double SdlAudio::gainDb(int volume) {
    if (volume <= 0) return -100.0;
    const double db = 50.0 * std::log10(std::min(volume, 255) / 255.0);
    return std::max(db, -100.0);
}

int SdlAudio::mixerVolume(int volume) {
    if (volume <= 0) return 0;
    // Decibels to amplitude: 10^(-14.97/20) is about 0.178, which times MIX_MAX_VOLUME (128)
    // rounds to 23.
    const double amplitude = std::pow(10.0, gainDb(volume) / 20.0);
    return std::clamp(static_cast<int>(std::lround(amplitude * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

bool SdlAudio::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "tolvi: no sound (%s); playing silent\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "tolvi: no sound device (%s); playing silent\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // Mix_QuerySpec returns 0 on failure, and then deviceRate_ and frameBytes_ keep the values
    // they had.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        deviceRate_ = rate;
        frameBytes_ = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format) / 8));
    }
    // Follow-ups are cleared before the callback is hooked, so it cannot find chunks left over
    // from an earlier session.
    for (auto& f : g_followUp) f.store(nullptr);
    Mix_ChannelFinished(onChannelFinished);
    channelsUsed_ = 0;
    open_ = true;
    mixerStarted_ = true;
    return true;
}

void SdlAudio::freeSound(Sound& sound) {
    for (int v = 0; v < sound.voices; ++v) stopVoice(sound.firstChannel + v);
    // The slices share the whole chunk's samples: free them first.
    if (sound.intro) Mix_FreeChunk(sound.intro);
    if (sound.loop) Mix_FreeChunk(sound.loop);
    if (sound.whole) Mix_FreeChunk(sound.whole);
    sound = Sound{};
}

void SdlAudio::close() {
    if (!mixerStarted_) {
        sounds_.clear();
        return;
    }
    // The callback is unhooked first, so halting voices during the frees below cannot start a
    // follow-up.
    Mix_ChannelFinished(nullptr);
    for (Sound& s : sounds_) freeSound(s);
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerStarted_ = false;
    open_ = false;
    channelsUsed_ = 0;
}

SdlAudio::Sound* SdlAudio::find(int sound) {
    if (sound < 0 || sound >= static_cast<int>(sounds_.size())) return nullptr;
    return &sounds_[sound];
}

const SdlAudio::Sound* SdlAudio::find(int sound) const {
    if (sound < 0 || sound >= static_cast<int>(sounds_.size())) return nullptr;
    return &sounds_[sound];
}

int SdlAudio::load(const std::string& path, int voices) {
    lastFailure_.clear();
    if (!open_ || voices <= 0) {
        lastFailure_ = open_ ? "no voices asked for" : "no sound device";
        return -1;
    }
    // Channels are handed out as one growing run and are given back only by close.
    if (channelsUsed_ + voices > MaxChannels) {
        lastFailure_ = "no mixer channels left for " + std::to_string(voices) + " more voices";
        return -1;
    }
    std::string data;
    if (!core::readWholeFile(path, data, lastFailure_)) return -1;
    if (data.empty()) {
        lastFailure_ = "not a WAV or MP3 file";
        return -1;
    }
    // The file is decoded from memory; freesrc 1 makes the mixer close the RWops.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    Mix_Chunk* whole = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!whole) {
        lastFailure_ = Mix_GetError();
        if (lastFailure_.empty()) lastFailure_ = "not a WAV or MP3 file";
        return -1;
    }

    Sound sound;
    sound.whole = whole;
    sound.firstChannel = channelsUsed_;
    sound.voices = voices;

    std::ifstream loopFile(loopFilePath(path), std::ios::binary);
    if (loopFile) {
        const std::string text((std::istreambuf_iterator<char>(loopFile)), std::istreambuf_iterator<char>());
        const std::optional<LoopPoints> points = parseLoopPoints(text);
        const int rate = sourceRate(data);
        if (points && rate > 0) {
            // The decoded chunk's length in frames at the device format: alen in bytes divided by
            // the bytes per frame.
            const std::int64_t frames = whole->alen / frameBytes_;
            // The mixer resampled the sound to the device's rate.
            auto toDevice = [&](std::int64_t f) { return f < 0 ? f : f * deviceRate_ / rate; };
            const std::optional<LoopPoints> fitted =
                fitLoopPoints(LoopPoints{toDevice(points->start), toDevice(points->end)}, frames);
            if (fitted) {
                const Uint32 startBytes = static_cast<Uint32>(fitted->start * frameBytes_);
                const Uint32 loopBytes = static_cast<Uint32>((fitted->end - fitted->start) * frameBytes_);
                // Mix_QuickLoad_RAW does not copy, so the loop and intro chunks point into whole's
                // samples and are valid only while whole is; freeSound frees them first.
                sound.loop = Mix_QuickLoad_RAW(whole->abuf + startBytes, loopBytes);
                // A loop starting at frame 0 needs no intro.
                if (sound.loop && startBytes > 0) sound.intro = Mix_QuickLoad_RAW(whole->abuf, startBytes);
                // If an intro was needed but could not be made, the loop chunk is dropped and the
                // sound loops whole.
                if (startBytes > 0 && !sound.intro && sound.loop) {
                    Mix_FreeChunk(sound.loop);
                    sound.loop = nullptr;
                }
            }
        }
    }

    // Fewer channels than asked counts as failure, and the chunks made above are freed before
    // returning.
    if (Mix_AllocateChannels(channelsUsed_ + voices) < channelsUsed_ + voices) {
        freeSound(sound);
        lastFailure_ = "the mixer could not make " + std::to_string(voices) + " more voices";
        return -1;
    }
    channelsUsed_ += voices;
    for (int v = 0; v < voices; ++v) Mix_Volume(sound.firstChannel + v, sound.mixerVolume);
    sounds_.push_back(sound);
    return static_cast<int>(sounds_.size()) - 1;
}

void SdlAudio::stopVoice(int channel) {
    if (channel >= 0 && channel < MaxChannels) g_followUp[channel].store(nullptr);
    Mix_HaltChannel(channel);
}

void SdlAudio::setVolume(int sound, int volume) {
    Sound* s = find(sound);
    if (!s || !s->whole) return;
    s->mixerVolume = mixerVolume(volume);
    for (int v = 0; v < s->voices; ++v) Mix_Volume(s->firstChannel + v, s->mixerVolume);
}

void SdlAudio::start(int sound, bool loop) {
    Sound* s = find(sound);
    if (!s || !s->whole) return;
    // Voices rotate: with 3 voices, successive starts use firstChannel, +1, +2, then firstChannel
    // again. load refuses fewer than one voice, so the modulo is always defined.
    const int channel = s->firstChannel + s->nextVoice;
    s->nextVoice = (s->nextVoice + 1) % s->voices;
    // Stopping clears the channel's pending follow-up before halting, so the end of the old intro
    // cannot start a loop on top of the new play.
    stopVoice(channel);
    Mix_Volume(channel, s->mixerVolume);
    if (!loop) {
        Mix_PlayChannel(channel, s->whole, 0);
    } else if (s->loop && s->intro) {
        // The follow-up is stored before the intro plays so the callback finds it even when the
        // intro ends at once; it is cleared again if the play fails.
        g_followUp[channel].store(s->loop);
        if (Mix_PlayChannel(channel, s->intro, 0) < 0) g_followUp[channel].store(nullptr);
    } else {
        // Without an intro, the loop chunk (which starts at frame 0) or else the whole sound
        // repeats for ever.
        Mix_PlayChannel(channel, s->loop ? s->loop : s->whole, -1);
    }
}

void SdlAudio::halt(int sound) {
    Sound* s = find(sound);
    if (!s || !s->whole) return;
    for (int v = 0; v < s->voices; ++v) stopVoice(s->firstChannel + v);
}

int SdlAudio::soundingVoices(int sound) const {
    const Sound* s = find(sound);
    if (!s || !s->whole) return 0;
    int n = 0;
    // Counts the sound's channels that are still sounding, one per voice.
    for (int v = 0; v < s->voices; ++v) n += Mix_Playing(s->firstChannel + v) ? 1 : 0;
    return n;
}

bool SdlAudio::hasLoopPoints(int sound) const {
    const Sound* s = find(sound);
    // True only when a loop chunk was actually made, not merely when a loop file exists.
    return s && s->loop;
}

}  // namespace platform
