// The parts of the data generator; each writes its files under `root`
// (the build directory) at the paths the game reads.
#pragma once

#include <filesystem>

namespace assets {

void generateBullets(const std::filesystem::path& root);
void generateSprites(const std::filesystem::path& root);
void generateScenes(const std::filesystem::path& root);
void generatePortraits(const std::filesystem::path& root);
void generateSounds(const std::filesystem::path& root);
void generateMusic(const std::filesystem::path& root);
void generateDialogue(const std::filesystem::path& root, const std::filesystem::path& textDir);

// One PNG showing every picture, for people to look over the art.
void writeContactSheet(const std::filesystem::path& root, const std::filesystem::path& out);

}  // namespace assets
