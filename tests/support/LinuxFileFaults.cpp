// The file system faults that need Linux: modes that hold for root too, a
// tmpfs of the test's own in a private mount namespace, paths near the
// system's limit, and another process holding a lock file by flock.
#include "support/LinuxFileFaults.h"

#include "support/FileFaults.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <sys/fsuid.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

void SetWrittenSecondsAgo(const std::string& path, int seconds)
{
    timespec times[2] = {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot date " + path);
}

std::string FolderOfPathLength(const TempDir& dir, std::size_t length)
{
    std::string folder = dir.Path();
    if (folder.size() + 2 > length)
        throw std::runtime_error("the temporary folder's path is too long already: " + folder);
    // Names of at most 200 bytes, each with its "/", the last of one byte at least.
    while (folder.size() < length) {
        const std::size_t left = length - folder.size();
        const std::size_t name = left > 201 ? std::min<std::size_t>(200, left - 3) : left - 1;
        folder += std::string(name, 'a') + "/";
        if (mkdir(folder.c_str(), 0700) != 0)
            throw std::runtime_error("cannot make a folder of " + std::to_string(folder.size()) + " bytes");
    }
    return folder;
}

void SetMode(const std::string& path, unsigned mode)
{
    if (chmod(path.c_str(), static_cast<mode_t>(mode)) != 0)
        throw std::runtime_error("cannot chmod " + path);
}

namespace {

// An id no file of the tests belongs to ("nobody" on Debian).
constexpr uid_t kOrdinaryId = 65534;

} // namespace

OrdinaryUserFileAccess::OrdinaryUserFileAccess()
{
    if (geteuid() != 0)
        return;
    // Leaving filesystem id 0 also drops the capabilities that let root
    // override the modes, for this thread, until the id is 0 again.
    setfsgid(kOrdinaryId);
    setfsuid(kOrdinaryId);
    switched_ = true;
}

OrdinaryUserFileAccess::~OrdinaryUserFileAccess()
{
    if (!switched_)
        return;
    setfsuid(0);
    setfsgid(0);
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder)
    : folder_(folder)
{
    SetMode(folder_, 0555);
    if (geteuid() != 0)
        return;
    setfsgid(kOrdinaryId);
    setfsuid(kOrdinaryId);
    switched_ = true;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (switched_) {
        setfsuid(0);
        setfsgid(0);
    }
    SetMode(folder_, 0700);
}

std::string ReadOnlyFolder::WhyUnavailable()
{
    return {};
}

namespace {

// Mounts made by the tests must not be seen outside the test process, nor
// outlive it when a test crashes: the first call moves the process into a
// mount namespace of its own whose mounts do not propagate back.
std::string EnterOwnMountNamespace()
{
    static const std::string failure = []() -> std::string {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return {};
    }();
    return failure;
}

} // namespace

SmallFileSystem::SmallFileSystem(const std::string& folder)
    : folder_(folder)
{
    unavailable_ = EnterOwnMountNamespace();
    if (!unavailable_.empty())
        return;
    if (mount("saldivo-test", folder_.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
        unavailable_ = std::string("a tmpfs cannot be mounted: ") + std::strerror(errno);
}

SmallFileSystem::~SmallFileSystem()
{
    if (unavailable_.empty())
        umount2(folder_.c_str(), MNT_DETACH);
}

long SmallFileSystem::PageSize()
{
    return sysconf(_SC_PAGESIZE);
}

bool SmallFileSystem::LeaveFreePages(int pages)
{
    struct statvfs fs {};
    if (!unavailable_.empty() || statvfs(folder_.c_str(), &fs) != 0 || static_cast<long>(fs.f_bsize) != PageSize())
        return false;
    const unsigned long used = fs.f_blocks - fs.f_bfree;
    const std::string size = "size=" + std::to_string((used + static_cast<unsigned long>(pages)) * fs.f_bsize);
    return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT, size.c_str()) == 0;
}

bool SmallFileSystem::MakeReadOnly()
{
    return unavailable_.empty() && mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

LockHoldingProcess::LockHoldingProcess(const std::string& path, const std::string& bytes)
{
    int ready[2];
    int end[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (pipe2(end, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    const std::size_t mark = bytes.find("{pid}");
    const std::string head = bytes.substr(0, mark);
    const std::string tail = mark == std::string::npos ? std::string() : bytes.substr(mark + 5);
    pid_ = fork();
    if (pid_ == 0) {
        // Only system calls between fork and _exit: the test runs threads.
        close(ready[0]);
        close(end[1]);
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0)
            _exit(1);
        char digits[24];
        int length = 0;
        for (long long pid = getpid(); pid > 0; pid /= 10)
            digits[length++] = static_cast<char>('0' + pid % 10);
        for (int i = 0; i < length / 2; ++i)
            std::swap(digits[i], digits[length - 1 - i]);
        bool written = write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
        if (mark != std::string::npos)
            written = written && write(fd, digits, static_cast<std::size_t>(length)) == length &&
                      write(fd, tail.data(), tail.size()) == static_cast<ssize_t>(tail.size());
        char signal = written ? 'y' : 'n';
        if (write(ready[1], &signal, 1) != 1)
            _exit(1);
        // Till the test closes its end.
        while (read(end[0], &signal, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(end[0]);
    endOfHold_ = end[1];
    char signal = 'n';
    holds_ = pid_ > 0 && read(ready[0], &signal, 1) == 1 && signal == 'y';
    close(ready[0]);
}

LockHoldingProcess::~LockHoldingProcess()
{
    if (endOfHold_ >= 0)
        close(endOfHold_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}
