#pragma once

#include <QString>

namespace flirtdex::platform {

// A lock between programs (and between objects of one program) over a small
// lock file: any number may share it, or one may hold it alone. A program
// that has the journal open shares it; one that is about to replace the
// journal's file holds it alone, so no other has the old file open then.
// Every call answers at once and never waits for another program. The lock
// ends with the object or the program, also when the program is killed.
class SharedFileLock {
public:
    // Creates the lock file when it is missing; takes nothing yet.
    explicit SharedFileLock(QString path);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // Shares the lock. False when another holds it alone. True without any
    // lock where the lock file cannot be made (a folder nobody may write in,
    // where no program replaces anything either).
    [[nodiscard]] bool share();
    // From shared (or nothing) to alone. False when another shares or holds
    // it, or there is no lock file; what this object held before stays held.
    [[nodiscard]] bool takeAlone();
    // From alone back to shared, with no moment in which another could take it.
    void backToShared();

    // Lets go of whatever it holds and closes the lock file; share() takes
    // it again.
    void release();

    [[nodiscard]] bool isShared() const { return _state == State::Shared; }
    [[nodiscard]] bool isAlone() const { return _state == State::Alone; }

private:
    enum class State { None, Shared, Alone };
    [[nodiscard]] bool ensureOpen();

    QString _path;
    State _state = State::None;
#ifdef _WIN32
    void* _handle = nullptr;
#else
    int _descriptor = -1;
#endif
};

} // namespace flirtdex::platform
