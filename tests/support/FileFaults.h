#pragma once
// File system faults for the tests, made so that they hold for root too:
// root reads and writes whatever the modes say, and a full disk needs a file
// system small enough to fill.

#include <map>
#include <string>

// Everything in a folder: each entry's name with its bytes, "<folder>" for a
// folder, "<no regular file>" for a pipe or the like. Comparing two of these shows any file written, changed or left behind.
using FolderContents = std::map<std::string, std::string>;
FolderContents ContentsOf(const std::string& folder);

// The data folder of a window that is still open: ContentsOf without the
// window's lock file BNWZW.LCK, whose bytes name the process and the machine.
// A test failure when the lock file is not there.
FolderContents ContentsBesideLock(const std::string& folder);

#ifndef _WIN32
// Modes and file system ids are POSIX; Windows tests use file attributes and
// sharing modes instead.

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
#endif

// A tmpfs of its own over a folder, seen by this process only (it enters a
// mount namespace of its own first), so a test can fill the disk exactly.
// Mounting needs the right to (root with CAP_SYS_ADMIN, and Linux); Unavailable()
// then tells why not, and the test skips.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& folder);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when the file system is mounted; else the reason it is not.
    const std::string& Unavailable() const { return unavailable_; }

    // Shrinks the file system to what its files use now plus `pages` pages
    // of free space; false when it cannot.
    bool LeaveFreePages(int pages);
    // Mounts the file system again read-only, as a locked or read-only
    // medium is; false when it cannot.
    bool MakeReadOnly();
    // The unit the file system counts space in.
    static long PageSize();

private:
    std::string folder_;
    std::string unavailable_;
};
