// Replacing and syncing files on Linux, and the reasons its system calls give
// for a failed write.
#include "platform/core/posix/PosixFiles.h"

#include "platform/core/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WriteFault WriteFaultOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    // A file that would pass the size limit: to the user the disk is as full.
    case EFBIG:
        return WriteFault::DiskFull;
    case EACCES:
    case EPERM:
        return WriteFault::NoPermission;
    case EISDIR:
        return WriteFault::FolderInTheWay;
    case EROFS:
        return WriteFault::ReadOnlyFileSystem;
    case ENAMETOOLONG:
        return WriteFault::PathTooLong;
    default:
        return WriteFault::Other;
    }
}

WriteFault WriteFaultOfFailedStep(const QString& path)
{
    const int error = errno;
    const QFileInfo file(path);
    if (file.isDir())
        return WriteFault::FolderInTheWay;
    const WriteFault fault = WriteFaultOfErrno(error);
    if (fault == WriteFault::NoPermission && IsReadOnlyFileInWritableFolder(file))
        return WriteFault::ReadOnlyFile;
    return fault;
}

bool RenameOver(const QString& temporary, const QString& target)
{
    // An open file never keeps a rename out here: nothing to wait for.
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}

WriteFault FaultOfHeldFile(const QString&)
{
    return WriteFault::None;
}

void TakeOverPermissions(QFileDevice& file, const QString& target)
{
    // The mode in one look; asking for each right apart, as QFileInfo does,
    // costs four system calls for every file written.
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(file.handle(), old.st_mode & 0777);
}

bool SyncFile(QFileDevice& file)
{
    return ::fsync(file.handle()) == 0;
}

void SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}
