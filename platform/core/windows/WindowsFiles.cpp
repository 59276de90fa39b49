#include "platform/core/windows/WindowsFiles.h"

#include "platform/core/FileIdentity.h"
#include "platform/core/FileReplace.h"
#include "platform/core/RetryBriefly.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <io.h>
#include <qt_windows.h>

QString WindowsPathToQString(const std::string& path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string WindowsPath(const QString& path)
{
    return path.toStdString();
}

namespace {

bool IsVerbatim(const std::wstring& path)
{
    return path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\");
}

// What the system makes of the path before it looks it up; empty when it
// cannot make anything of it.
std::wstring FullPath(const std::wstring& path)
{
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // Another thread may change the current folder in between: then asked again.
    while (size != 0) {
        std::wstring full(size, L'\0');
        const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length;
    }
    return {};
}

std::wstring ExtendedLengthOfFull(const std::wstring& full)
{
    if (IsVerbatim(full))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return full;
}

// From this length on a path gets the \\?\ form. MAX_PATH (260) counts the
// terminating null of a file's path; a folder is made only if its path
// leaves room for an 8.3 name within it, below MAX_PATH - 12.
constexpr std::size_t kLongPath = MAX_PATH - 12;

// The path as given, with the separators of Windows.
std::wstring PlainName(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

std::wstring WideName(const QString& path)
{
    return SystemPath(path);
}

// Replacing a file needs the right to delete it; a program that opened it
// without sharing that right keeps the replacement out, as an editor or a
// spreadsheet holding the export file does, and as a virus scanner or a sync
// client does for a moment after the file was written.
bool IsHeldOpen(const std::wstring& name)
{
    const HANDLE probe = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// The two refusals a short hold by another program gives; a read-only file
// or a denied folder also gives the first, and is reported after the brief
// retries all the same.
bool IsPassingRefusal(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

} // namespace

std::wstring ExtendedLengthPath(const std::wstring& path)
{
    if (path.empty() || IsVerbatim(path))
        return path;
    const std::wstring full = FullPath(path);
    return full.empty() ? path : ExtendedLengthOfFull(full);
}

// Short paths reach the system exactly as before, with its own handling of
// them. A long one fails without the \\?\ form unless the system's long-path
// policy is on, and where it is on the system resolves it just as
// GetFullPathNameW does: the \\?\ form names the same file either way.
std::wstring SystemPath(const std::wstring& path)
{
    if (path.empty() || IsVerbatim(path))
        return path;
    const std::wstring full = FullPath(path);
    if (full.size() < kLongPath)
        return path;
    return ExtendedLengthOfFull(full);
}

std::wstring SystemPath(const QString& path)
{
    return SystemPath(PlainName(path));
}

bool IsPathTooLong(const QString& path, unsigned long error)
{
    if (error == ERROR_FILENAME_EXCED_RANGE)
        return true;
    const std::wstring name = PlainName(path);
    if (error != ERROR_PATH_NOT_FOUND || name.size() < MAX_PATH || name.starts_with(L"\\\\?\\"))
        return false;
    const std::size_t cut = name.find_last_of(L'\\');
    if (cut == std::wstring::npos || cut < 2)
        return false;
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(name.substr(0, cut)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WriteFault WindowsWriteFaultOf(const WindowsFileState& state)
{
    if (state.PathTooLong)
        return WriteFault::PathTooLong;
    if (state.FolderInTheWay)
        return WriteFault::FolderInTheWay;
    // The attribute is tested before the file is ever opened, so it is the
    // first thing to lift.
    if (state.ReadOnly)
        return WriteFault::ReadOnlyFile;
    if (state.HeldOpen)
        return WriteFault::HeldByAnotherProgram;
    switch (state.LastError) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return WriteFault::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return WriteFault::HeldByAnotherProgram;
    case ERROR_ACCESS_DENIED:
        return WriteFault::NoPermission;
    case ERROR_WRITE_PROTECT:
        return WriteFault::ReadOnlyFileSystem;
    case ERROR_FILENAME_EXCED_RANGE:
        return WriteFault::PathTooLong;
    default:
        return WriteFault::Other;
    }
}

WindowsFileState WindowsFileStateOf(const QString& path)
{
    WindowsFileState state;
    // Read before anything below can overwrite it.
    state.LastError = GetLastError();
    state.PathTooLong = IsPathTooLong(path, state.LastError);
    const std::wstring name = WideName(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return state;
    state.FolderInTheWay = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    state.ReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (state.FolderInTheWay)
        return state;
    state.HeldOpen = IsHeldOpen(name);
    return state;
}

WriteFault WindowsWriteFault(const QString& path)
{
    return WindowsWriteFaultOf(WindowsFileStateOf(path));
}

WriteFault WriteFaultOfFailedStep(const QString& path)
{
    return WindowsWriteFault(path);
}

bool RenameOver(const QString& temporary, const QString& target)
{
    const std::wstring from = WideName(temporary);
    const std::wstring to = WideName(target);
    DWORD error = ERROR_SUCCESS;
    const bool replaced = RetryBriefly(
        [&] {
            if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return true;
            error = GetLastError();
            return false;
        },
        [&] { return IsPassingRefusal(error); });
    // The reason of the failure is read from the system's last error.
    if (!replaced)
        SetLastError(error);
    return replaced;
}

WriteFault FaultOfHeldFile(const QString& target)
{
    const std::wstring name = WideName(target);
    const bool free = RetryBriefly([&] { return !IsHeldOpen(name); }, [] { return true; });
    return free ? WriteFault::None : WriteFault::HeldByAnotherProgram;
}

void TakeOverPermissions(QFileDevice& file, const QString& target)
{
    if (const QFileInfo existing(target); existing.exists())
        file.setPermissions(existing.permissions());
}

bool SyncFile(QFileDevice& file)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
}

void SyncFolder(const QString&)
{
    // NTFS keeps its names in its own journal, and MOVEFILE_WRITE_THROUGH
    // returns only when the rename is on the disk: a folder of Windows cannot
    // be flushed as a file can.
}

namespace {

// As many links as the system follows before it gives up.
constexpr int kMaxLinks = 63;

// Which file a handle has open: the volume and the file's id on it. The
// 128-bit id of FILE_ID_INFO where the system gives it (ReFS needs all of it),
// else the 64-bit index of GetFileInformationByHandle, which NTFS and FAT give.
struct WindowsFileId {
    ULONGLONG Volume = 0;
    FILE_ID_128 Id{};
};

bool FileIdOf(HANDLE handle, WindowsFileId& id)
{
    FILE_ID_INFO info{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) {
        id.Volume = info.VolumeSerialNumber;
        id.Id = info.FileId;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION byHandle{};
    if (!GetFileInformationByHandle(handle, &byHandle))
        return false;
    id.Volume = byHandle.dwVolumeSerialNumber;
    const ULONGLONG index = (ULONGLONG(byHandle.nFileIndexHigh) << 32) | byHandle.nFileIndexLow;
    static_assert(sizeof index <= sizeof id.Id.Identifier);
    std::memcpy(id.Id.Identifier, &index, sizeof index);
    return true;
}

// Opened without any right to read or write and sharing everything, so that
// no program that holds the file is disturbed; links are followed.
bool FileIdOf(const std::string& path, WindowsFileId& id)
{
    const std::wstring name = SystemPath(WindowsPathToQString(path));
    const HANDLE handle = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = FileIdOf(handle, id);
    CloseHandle(handle);
    return known;
}

} // namespace

std::string WrittenPath(const std::string& path)
{
    QString current = WindowsPathToQString(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const QFileInfo link(current);
        if (!link.isSymLink())
            return WindowsPath(current);
        current = link.symLinkTarget();
    }
    return path;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    WindowsFileId one;
    WindowsFileId other;
    return FileIdOf(first, one) && FileIdOf(second, other) && one.Volume == other.Volume &&
           std::memcmp(one.Id.Identifier, other.Id.Identifier, sizeof one.Id.Identifier) == 0;
}

FolderAndName SplitAtLastSeparator(const std::string& path)
{
    // Both separators divide a Windows path; the name is UTF-8, whose bytes
    // of other characters are never those of "/" or "\\".
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return {".", path};
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
}
