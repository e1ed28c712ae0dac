// A folder of a test's own that is removed, with everything in it, when the
// guard goes out of scope: also when the test fails half-way, so no run
// leaves files behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    // A fresh folder named `prefix` and a unique ending, under `base`: the
    // temporary folder (TMPDIR, else /tmp) unless given. A relative base
    // gives a relative path, as the game's own file names are.
    explicit TempFolder(const std::string& prefix,
                        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::error_code ec;
        std::filesystem::create_directories(base, ec);
        std::string pattern = (base / (prefix + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
        whole_ = std::filesystem::absolute(path_, ec);
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!whole_.empty()) std::filesystem::remove_all(whole_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False when the folder could not be made.
    explicit operator bool() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;   // as made: relative when the base was
    std::filesystem::path whole_;  // absolute, so that a change of working folder cannot misdirect the removal
};

}  // namespace testsupport
