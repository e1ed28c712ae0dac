// Refuses a second running copy of the game: an exclusive lock on a file in
// the user's runtime directory, held until the library shuts down or the
// process ends (the kernel drops it even after a crash).
#pragma once

namespace platform::core {

// false when another copy holds the lock.
bool acquireInstanceLock();
void releaseInstanceLock();

}  // namespace platform::core
