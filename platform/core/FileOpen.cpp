/*
 * Opens data files for reading and gives a readable reason when that fails. openForReading wraps
 * fopen, then uses fstat on the open handle to refuse folders and other non-regular files.
 * readWholeFile builds on it to read a file in 64 KiB chunks, and clears its output on any
 * failure.
 */
#include "platform/core/FileOpen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform::core {

std::string systemReason(int error) { return std::strerror(error); }

FilePtr openForReading(const std::string& path, std::string& whyNot, std::uint64_t* size) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        whyNot = systemReason(errno);
        return nullptr;
    }
    // A folder opens on Linux and then reads nothing: refuse it by name.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0) {
        whyNot = systemReason(errno);
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        whyNot = systemReason(EISDIR);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        whyNot = "not a regular file";
        return nullptr;
    }
    // The size serves readWholeFile only as a reserve hint: it reads until fread returns 0, so the
    // bytes kept do not depend on this value.
    if (size) *size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& whyNot) {
    bytes.clear();
    std::uint64_t size = 0;
    FilePtr file = openForReading(path, whyNot, &size);
    if (!file) return false;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
    // fread returns 0 both at end of file and on error, and ferror tells the two apart.
    if (std::ferror(file.get())) {
        whyNot = systemReason(errno);
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace platform::core
