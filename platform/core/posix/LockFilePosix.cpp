#include "platform/core/LockFile.h"

#include "platform/core/RetryBriefly.h"
#include "platform/core/posix/PosixFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString ThisProgramInALock()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

LockEntry LockEntryAt(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return LockEntry::None;
    if (S_ISREG(entry.st_mode))
        return LockEntry::File;
    if (S_ISDIR(entry.st_mode))
        return LockEntry::Folder;
    if (S_ISLNK(entry.st_mode))
        return LockEntry::Link;
    return LockEntry::Other;
}

namespace {

// Opens a regular file for reading, never through a link and never waiting
// for a writer (a pipe), or gives -1.
int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// True when the path names the file open at fd, not another one made in its
// place or nothing.
bool IsFileAt(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool IsSameFile(int one, int other)
{
    struct stat first {}, second {};
    return ::fstat(one, &first) == 0 && ::fstat(other, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Takes the system lock of a file this process has just made. Another copy
// looking at the file holds it for a moment; one that keeps it has taken the
// file over: false. A file system without such locks still has the exclusive
// creation.
bool TakeNewFileLock(int fd)
{
    int error = 0;
    RetryBriefly(
        [&] {
            error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
            return error == 0;
        },
        [&] { return error == EWOULDBLOCK; });
    return error != EWOULDBLOCK;
}

// The first bytes of the file open at fd, from its start.
QByteArray ReadHead(int fd)
{
    QByteArray content(64 * 1024, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, content.data() + size, static_cast<std::size_t>(content.size() - size), size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += n;
        if (size == content.size())
            break;
    }
    content.truncate(size);
    return content;
}

} // namespace

FoundLockFile::FoundLockFile(std::string path)
    : path_(std::move(path))
{
    const int fd = OpenRegularFile(path_);
    if (fd < 0) {
        // A link, a pipe or nothing in the file's place since: looked at anew.
        if (errno != ENOENT && errno != ELOOP && errno != EINVAL) {
            state_ = State::Unreadable;
            noPermission_ = errno == EACCES || errno == EPERM;
        }
        return;
    }
    handle_ = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Another copy may have removed the file and made its own meanwhile:
        // the lock is on the file opened, which must still be the one there.
        if (!IsFileAt(fd, path_))
            return;
        state_ = State::Free;
    } else {
        state_ = errno == EWOULDBLOCK ? State::Held : State::Unlocked;
    }
    content_ = ReadHead(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) == 0) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        justMade_ = opened.st_mtim.tv_sec > now.tv_sec - kLockFileJustMadeSeconds;
    }
}

FoundLockFile::~FoundLockFile()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

bool FoundLockFile::Remove()
{
    // Only the holder of the system lock removes the file, and only after it
    // has seen it still stands there: a copy that makes the file anew cannot
    // have it removed by one that looked at the file before.
    if (state_ != State::Free || !IsFileAt(static_cast<int>(handle_), path_))
        return false;
    return ::unlink(path_.c_str()) == 0;
}

LockFile::LockFile(std::string path)
    : path_(std::move(path))
{
}

LockFile::~LockFile()
{
    Release();
}

LockFile::Outcome LockFile::Create()
{
    // Held through a descriptor open for reading only: a file open for
    // writing for days would keep the disk from being made read-only.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return Outcome::Exists;
        fault_ = WriteFaultOfErrno(errno);
        return Outcome::Failed;
    }
    // Held the moment it can be; until then the file is empty, and a copy
    // that finds it so, made moments ago, leaves it be.
    if (!TakeNewFileLock(fd)) {
        ::close(fd);
        return Outcome::Exists;
    }
    const QByteArray content = LockFileContent(ThisProcessAsHolder());
    int error = 0;
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) {
        error = errno;
    } else if (!IsSameFile(writer, fd)) {
        // Taken over and made anew by another copy meanwhile: its file.
        ::close(writer);
        ::close(fd);
        return Outcome::Exists;
    } else {
        errno = 0;
        if (!WriteAll(writer, content))
            error = errno == 0 ? ENOSPC : errno;
        if (::close(writer) != 0 && error == 0)
            error = errno;
    }
    if (error != 0) {
        // A full disk has room for the name but not for the lines; a lock
        // without them would look stale to the next copy.
        fault_ = WriteFaultOfErrno(error);
        if (IsFileAt(fd, path_))
            ::unlink(path_.c_str());
        ::close(fd);
        return Outcome::Failed;
    }
    handle_ = fd;
    held_ = true;
    return Outcome::Taken;
}

void LockFile::Release()
{
    if (!held_)
        return;
    // Removed while still held, so that no other copy removes it meanwhile.
    if (IsFileAt(static_cast<int>(handle_), path_))
        ::unlink(path_.c_str());
    ::close(static_cast<int>(handle_));
    handle_ = -1;
    held_ = false;
}
