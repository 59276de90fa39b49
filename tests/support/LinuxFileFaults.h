#pragma once
// File modes for the tests of the Linux program, made so that they hold for
// root too. Modes and file system ids are POSIX; the Windows tests use file
// attributes and sharing modes instead.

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
