// Keeps a second copy of the game from running: an exclusive lock on a file
// in the user's runtime directory, held for as long as the game runs.
#pragma once

#include <string>
#include <vector>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // true when this process now holds the lock (or already did), and also
    // when no lock can be made anywhere (the game then runs without one);
    // false only while another holder has it.
    bool acquire(const std::string& name);
    void release();
    bool held() const { return fd_ >= 0; }
    // Where the lock is held; empty when it is not.
    const std::string& heldPath() const { return heldPath_; }
    // The preferred place: in XDG_RUNTIME_DIR, or the temporary folder when unset.
    static std::string pathFor(const std::string& name);
    // The place used when the preferred one cannot hold the lock.
    static std::string fallbackPathFor(const std::string& name);

private:
    int fd_ = -1;
    std::string heldPath_;
};

}  // namespace platform
