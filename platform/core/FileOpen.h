// Opening the game's data files for reading, with the reason when one cannot
// be opened: the reason is all a player learns of a missing or broken file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform::core {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The system's text for an errno value ("No such file or directory").
std::string systemReason(int error);

// A regular file opened for binary reading, and its size in `size` when
// given. nullptr when it cannot be, with the reason in `whyNot`: the
// system's text, "Is a directory" for a folder, "not a regular file".
FilePtr openForReading(const std::string& path, std::string& whyNot, std::uint64_t* size = nullptr);

// The whole file. false, with the reason in `whyNot`, when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& whyNot);

}  // namespace platform::core
