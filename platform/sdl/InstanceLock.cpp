#include "platform/sdl/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string InstanceLock::pathFor(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/" + name + ".lock";
    return fallbackPathFor(name);
}

std::string InstanceLock::fallbackPathFor(const std::string& name) {
    return "/tmp/" + name + "-" + std::to_string(static_cast<long>(getuid())) + ".lock";
}

bool InstanceLock::acquire(const std::string& name) {
    if (fd_ >= 0) return true;
    std::vector<std::string> places{pathFor(name)};
    if (places.front() != fallbackPathFor(name)) places.push_back(fallbackPathFor(name));
    for (const std::string& path : places) {
        // Never through a symbolic link: whoever planted it would choose the
        // file we create or lock. A place that cannot hold the lock (a missing
        // runtime folder, a link, no permission) passes to the next one.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            heldPath_ = path;
            return true;
        }
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return false;  // another copy holds it
    }
    return true;  // nowhere to keep a lock: do not stop the game over it
}

void InstanceLock::release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    heldPath_.clear();
}

}  // namespace platform
