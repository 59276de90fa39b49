#include "platform/core/LockFile.h"

#include "platform/core/NativePath.h"
#include "platform/core/windows/WindowsFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qt_windows.h>

namespace {

std::wstring WidePath(const std::string& path)
{
    return QDir::toNativeSeparators(NativePathToQString(path)).toStdWString();
}

// "saldivo" for C:\Program Files\Saldivo\saldivo.exe, as QLockFile names programs here.
QString ProgramNameOf(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

QString ThisProgramInALock()
{
    return ProgramNameOf(QCoreApplication::applicationFilePath());
}

LockEntry LockEntryAt(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LockEntry::None;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return LockEntry::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return LockEntry::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return LockEntry::Other;
    return LockEntry::File;
}

LockFileRead ReadLockFile(const std::string& path)
{
    if (LockEntryAt(path) != LockEntry::File)
        return {std::nullopt, false};
    QFile file(NativePathToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.error() == QFileDevice::PermissionsError || GetLastError() == ERROR_ACCESS_DENIED};
    // A lock holds a few short lines; more is garbage, of which the start tells enough.
    return {file.read(64 * 1024), false};
}

bool LockHolderRuns(long long pid, const QString& program)
{
    if (pid <= 0 || pid > 0xFFFFFFFFLL)
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED; // a process of another user is there all the same
    DWORD exitCode = 0;
    bool runs = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    wchar_t image[MAX_PATH];
    DWORD length = MAX_PATH;
    // Windows gives an id soon again, to any program.
    if (runs && QueryFullProcessImageNameW(process, 0, image, &length))
        runs = ProgramNameOf(QString::fromWCharArray(image, static_cast<qsizetype>(length)))
                   .compare(program, Qt::CaseInsensitive) == 0;
    CloseHandle(process);
    return runs;
}

bool RemoveUnheldLockFile(const std::string& path)
{
    // The holder keeps the file open without sharing the right to delete it:
    // a live copy's lock stays, whatever its lines say.
    return LockEntryAt(path) == LockEntry::File && DeleteFileW(WidePath(path).c_str());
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
    const std::wstring name = WidePath(path_);
    // Others may read the lines, but neither write nor delete the file while it is held.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Windows denies the creation of a file that is there and held open.
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_SHARING_VIOLATION ||
            (error == ERROR_ACCESS_DENIED && LockEntryAt(path_) != LockEntry::None))
            return Outcome::Exists;
        WindowsFileState state;
        state.LastError = error;
        state.PathTooLong = IsPathTooLong(NativePathToQString(path_), error);
        fault_ = WindowsWriteFaultOf(state);
        return Outcome::Failed;
    }
    const QByteArray content = LockFileContent(ThisProcessAsHolder());
    DWORD written = 0;
    if (!WriteFile(file, content.constData(), static_cast<DWORD>(content.size()), &written, nullptr) ||
        written != static_cast<DWORD>(content.size())) {
        // A full disk has room for the name but not for the lines; a lock
        // without them would look stale to the next copy.
        WindowsFileState state;
        state.LastError = GetLastError();
        fault_ = state.LastError == ERROR_SUCCESS ? WriteFault::DiskFull : WindowsWriteFaultOf(state);
        CloseHandle(file);
        DeleteFileW(name.c_str());
        return Outcome::Failed;
    }
    handle_ = reinterpret_cast<long long>(file);
    held_ = true;
    return Outcome::Taken;
}

void LockFile::Release()
{
    if (!held_)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
    held_ = false;
    // Another copy reading the lines keeps the file from being deleted for a
    // moment.
    const std::wstring name = WidePath(path_);
    for (int attempt = 0; attempt < 500 && !DeleteFileW(name.c_str()) && GetLastError() == ERROR_SHARING_VIOLATION;
         ++attempt)
        Sleep(1);
}
