// The file system faults that need Linux: modes that hold for root too, and a
// tmpfs of the test's own in a private mount namespace.
#include "support/LinuxFileFaults.h"

#include "support/FileFaults.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <stdexcept>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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
