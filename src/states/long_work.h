#pragma once

namespace flirtdex {

// Work on the open world that runs across many frames (writing, restoring or
// importing a backup) and must not have the world switched under it. Held by
// the screen for as long as the work runs; the demo switch asks running()
// first. GUI thread only.
class LongWork {
public:
    LongWork() { ++_count; }
    ~LongWork() { --_count; }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    [[nodiscard]] static bool running() { return _count > 0; }

private:
    static inline int _count = 0;
};

} // namespace flirtdex
