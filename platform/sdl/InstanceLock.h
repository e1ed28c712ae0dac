// Keeps a second copy of the game from running: an exclusive lock on a file
// in the user's runtime directory, held for as long as the game runs.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // true when this process now holds the lock (or already did).
    bool acquire(const std::string& name);
    void release();
    bool held() const { return fd_ >= 0; }
    static std::string pathFor(const std::string& name);

private:
    int fd_ = -1;
};

}  // namespace platform
