#include "platform/WindowsFiles.h"

#include <QDir>
#include <qt_windows.h>

QString WindowsPathToQString(const std::string& path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string WindowsPath(const QString& path)
{
    return path.toStdString();
}

WriteFault WindowsWriteFaultOf(const WindowsFileState& state)
{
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
    default:
        return WriteFault::Other;
    }
}

WindowsFileState WindowsFileStateOf(const QString& path)
{
    WindowsFileState state;
    // Read before anything below can overwrite it.
    state.LastError = GetLastError();
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return state;
    state.FolderInTheWay = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    state.ReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (state.FolderInTheWay)
        return state;
    // Replacing the file needs the right to delete it; a program that opened
    // it without sharing that right keeps the replacement out, as an editor
    // or a spreadsheet holding the export file does.
    const HANDLE probe = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        state.HeldOpen = GetLastError() == ERROR_SHARING_VIOLATION;
    else
        CloseHandle(probe);
    return state;
}

WriteFault WindowsWriteFault(const QString& path)
{
    return WindowsWriteFaultOf(WindowsFileStateOf(path));
}
