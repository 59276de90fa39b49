#pragma once
// File modes for the tests of the Linux program, made so that they hold for
// root too. Modes and file system ids are POSIX; the Windows tests use file
// attributes and sharing modes instead. So is flock, by which another process
// holds a lock file here.

#include <cstddef>
#include <string>

// Sets the mode bits of a file or folder (chmod).
void SetMode(const std::string& path, unsigned mode);

// While it lives, the calling thread's file accesses are checked as those of
// an ordinary user (the Linux filesystem user id): for root, a file of mode
// 0000 is unreadable and a folder of mode 0555 read-only, as for anyone else.
// For a user other than root nothing changes; the modes hold already.
class OrdinaryUserFileAccess {
public:
    OrdinaryUserFileAccess();
    ~OrdinaryUserFileAccess();
    OrdinaryUserFileAccess(const OrdinaryUserFileAccess&) = delete;
    OrdinaryUserFileAccess& operator=(const OrdinaryUserFileAccess&) = delete;

private:
    bool switched_ = false;
};

class TempDir;

// Dates the file's last write the seconds back (utimensat).
void SetWrittenSecondsAgo(const std::string& path, int seconds);

// A folder inside dir, made of nested folders, whose path with its trailing
// "/" is exactly `length` bytes long: near the system's limit of 4096 bytes
// for a path, the files the program names in it pass it.
std::string FolderOfPathLength(const TempDir& dir, std::size_t length);

// Another process holding a lock file as a copy of the program that runs
// holds it: made (unless it is there), its system lock (flock) taken, then
// the bytes written, with the process's own id for "{pid}". It lets go when
// it ends, with this object.
class LockHoldingProcess {
public:
    LockHoldingProcess(const std::string& path, const std::string& bytes);
    ~LockHoldingProcess();
    LockHoldingProcess(const LockHoldingProcess&) = delete;
    LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;
    // False when it could not take the file.
    bool Holds() const { return holds_; }

private:
    int pid_ = -1;
    int endOfHold_ = -1;
    bool holds_ = false;
};
