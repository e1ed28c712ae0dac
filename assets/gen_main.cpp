// tolvi-assets BUILD_DIR TEXT_DIR            writes BUILD_DIR/dat/...
// tolvi-assets --contact-sheet BUILD_DIR OUT.png
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "assets/generate.h"

int main(int argc, char** argv) {
    try {
        // This mode only reads files written by an earlier normal run.
        if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
            assets::writeContactSheet(argv[2], argv[3]);
            return 0;
        }
        if (argc != 3) {
            std::fprintf(stderr, "usage: %s BUILD_DIR TEXT_DIR | --contact-sheet BUILD_DIR OUT.png\n", argv[0]);
            return 2;
        }
        const std::filesystem::path root = argv[1];
        // The music takes longest; the pictures and effects are drawn meanwhile.
        std::exception_ptr musicError;
        // The thread writes only musicError, and main reads it only after join, so the two never
        // touch it at the same time.
        std::thread music([&] {
            try {
                assets::generateMusic(root);
            } catch (...) {
                musicError = std::current_exception();
            }
        });
        // The first failing step skips the remaining ones, but the thread is still joined first,
        // because destroying a joinable std::thread calls std::terminate.
        std::exception_ptr error;
        try {
            assets::generateDialogue(root, argv[2]);
            assets::generateBullets(root);
            assets::generateSprites(root);
            assets::generateScenes(root);
            assets::generatePortraits(root);
            assets::generateSounds(root);
        } catch (...) {
            error = std::current_exception();
        }
        music.join();
        // When both sides fail, only the main thread's error is reported, and it gives exit code
        // 1. A usage error gives 2.
        if (error) std::rethrow_exception(error);
        if (musicError) std::rethrow_exception(musicError);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvi-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
