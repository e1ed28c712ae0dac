// libFuzzer target for the dialogue's line reader: any file content must end
// its dialogue within one read per byte, never overrun the text, never crash.
// Build and run with shell_talk_fuzz.sh (needs clang).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device.h"
#include "platform/platform.h"
#include "shell/Talk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/shell_talk_fuzz_" + std::to_string(getpid()) + ".txt";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

    Talk talk{};
    talk.mode = 10;
    const int file = OpenReadFile(path.c_str());
    // The reader holds the whole text from the open on, so the file can go at
    // once: nothing is left in the temp folder, however the run ends.
    std::remove(path.c_str());
    if (file == 0) std::abort();
    // Every read consumes at least one byte or ends the dialogue (a byte-order
    // mark may turn the text into up to twice as many code page 932 bytes).
    const std::size_t limit = 2 * size + 4;
    std::size_t reads = 0;
    while (talk.mode >= 0) {
        talk.readLine(file);
        if (std::strlen(talk.text) > 98) std::abort();
        if (++reads > limit) std::abort();  // would hold the game for ever
    }
    ReleaseHandle(file);
    return 0;
}
