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

// While it lives, no file can be created, replaced or removed in the folder
// by the calling thread, root included: on Linux the folder's mode is 0555
// and the thread's file accesses are checked as an ordinary user's. Windows
// has no such folder (a read-only attribute does not keep files out of a
// folder there): WhyUnavailable() then tells why, and the test skips.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty where such a folder can be made; else why not.
    static std::string WhyUnavailable();

private:
    std::string folder_;
    bool switched_ = false;
};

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
