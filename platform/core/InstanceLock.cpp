/*
 * Holds one lock descriptor for the process in lockFd. acquireInstanceLock creates a per-user lock
 * file and takes a non-blocking exclusive flock on it. releaseInstanceLock unlocks it, closes it
 * and resets lockFd.
 */
#include "platform/core/InstanceLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace platform::core {
namespace {
int lockFd = -1;
}

bool acquireInstanceLock() {
    // A second call in the same process succeeds without opening the file again.
    if (lockFd >= 0) return true;
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string path = (dir && *dir) ? std::string(dir) : std::string("/tmp");
    path += "/tolvi-" + std::to_string(static_cast<long>(getuid())) + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // nowhere to keep a lock: do not stop the game over it
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd = fd;
    return true;
}

void releaseInstanceLock() {
    if (lockFd < 0) return;
    flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
}

}  // namespace platform::core
