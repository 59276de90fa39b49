// Paths on Linux: bytes, every one of them kept. Qt hands paths to the system
// as UTF-8; a path with other bytes is reached through its folder, which the
// program holds open, as /proc/self/fd/<n>/<file name>.
#include "platform/core/NativePath.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativeBytes.h"

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

// The folders and files held open to reach them, by their bytes, and back.
struct HeldFolders {
    std::map<std::string, int> FdOf;
    std::map<int, std::string> FolderOf;
};

HeldFolders& Held()
{
    static HeldFolders held;
    return held;
}

QString FdPrefix(int fd)
{
    return QStringLiteral("/proc/self/fd/%1/").arg(fd);
}

// The program's handle of the file or folder, opened once and held for the
// program's life (the data folder and the master data file are used to the
// end); -1 when it is not there.
int HeldOpen(const std::string& path, int flags)
{
    HeldFolders& held = Held();
    auto found = held.FdOf.find(path);
    if (found == held.FdOf.end()) {
        const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC | flags);
        if (fd < 0)
            return -1;
        found = held.FdOf.emplace(path, fd).first;
        held.FolderOf.emplace(fd, path);
    }
    return found->second;
}

// A path Qt can open for the file named by the bytes. Valid UTF-8 stays as it
// is. A path with other bytes in its folder is reached through the folder.
QString OpenableNativePath(const std::string& path)
{
    if (IsValidUtf8(path))
        return QString::fromStdString(path);
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && IsValidUtf8(path.substr(slash + 1))) {
        const int fd = HeldOpen(path.substr(0, slash), O_DIRECTORY);
        if (fd >= 0)
            return FdPrefix(fd) + QString::fromStdString(path.substr(slash + 1));
    }
    // A file whose own name has such bytes (the master data file, named so
    // by the host) is reached through the program's handle of the file itself.
    const int fd = HeldOpen(path, 0);
    if (fd >= 0)
        return FdPrefix(fd).chopped(1);
    // No way to reach it: a name that names no file the program could mean.
    return DecodeNativeBytes(path);
}

// The bytes of a path that OpenableNativePath gave, or the path's own bytes.
std::string NativePathOfOpenable(const QString& path)
{
    for (const auto& [fd, folder] : Held().FolderOf) {
        const QString prefix = FdPrefix(fd);
        if (path.startsWith(prefix))
            return folder + "/" + EncodeNativeBytes(path.mid(prefix.size()));
        if (path == prefix.chopped(1))
            return folder;
    }
    return EncodeNativeBytes(path);
}

} // namespace

QString NativePathToQString(const std::string& path)
{
    return OpenableNativePath(path);
}

std::string NativePath(const QString& path)
{
    return NativePathOfOpenable(path);
}

QString ShownPath(const std::string& path)
{
    // The bytes as they are, not the handle's path by which the program
    // opens a folder whose name is no UTF-8.
    return ShownName(DecodeNativeBytes(path));
}
