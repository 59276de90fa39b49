#include "platform/core/LockFile.h"

#include "platform/core/posix/PosixFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <signal.h>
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

} // namespace

LockFileRead ReadLockFile(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return {std::nullopt, errno == EACCES || errno == EPERM};
    // A lock holds a few short lines; more is garbage, of which the start tells enough.
    QByteArray content(64 * 1024, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, content.data() + size, static_cast<std::size_t>(content.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += n;
        if (size == content.size())
            break;
    }
    ::close(fd);
    content.truncate(size);
    return {content, false};
}

bool LockHolderRuns(long long pid, const QString& program)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // A process of another user is there all the same.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process id is soon given again, to any program. /proc names the
    // program a process runs; where it does not tell (a process of another
    // user), the process counts as the program.
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(exe.c_str(), target, sizeof target);
    if (length <= 0)
        return true;
    QByteArray name(target, length);
    const QByteArray deleted = " (deleted)"; // the program file was replaced while it ran
    if (name.endsWith(deleted))
        name.chop(deleted.size());
    return QFileInfo(QFile::decodeName(name)).fileName() == program;
}

bool RemoveUnheldLockFile(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    // The holder keeps this lock for its life, taking it the moment it has
    // made the file: a live copy's lock stays, whatever its lines say.
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Another copy may have removed this file and made its own in the
        // meantime: remove only the file this lock is on.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino)
            removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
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
    // A file system without such locks still has the exclusive creation.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    errno = 0;
    bool written = writer >= 0 && WriteAll(writer, LockFileContent(ThisProcessAsHolder()));
    int error = errno;
    if (writer >= 0 && ::close(writer) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        // A full disk has room for the name but not for the lines; a lock
        // without them would look stale to the next copy.
        fault_ = WriteFaultOfErrno(error == 0 ? ENOSPC : error);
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
    ::unlink(path_.c_str());
    ::close(static_cast<int>(handle_));
    handle_ = -1;
    held_ = false;
}
