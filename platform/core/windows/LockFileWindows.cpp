#include "platform/core/LockFile.h"

#include "platform/core/NativePath.h"
#include "platform/core/RetryBriefly.h"
#include "platform/core/windows/WindowsFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <qt_windows.h>

namespace {

std::wstring WidePath(const std::string& path)
{
    return SystemPath(NativePathToQString(path));
}

// "saldivo" for C:\Program Files\Saldivo\saldivo.exe, as QLockFile names programs here.
QString ProgramNameOf(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The first bytes of the file, from its start.
QByteArray ReadHead(HANDLE file)
{
    QByteArray content(64 * 1024, Qt::Uninitialized);
    DWORD size = 0;
    while (size < static_cast<DWORD>(content.size())) {
        DWORD read = 0;
        if (!ReadFile(file, content.data() + size, static_cast<DWORD>(content.size()) - size, &read, nullptr) ||
            read == 0)
            break;
        size += read;
    }
    content.truncate(size);
    return content;
}

unsigned long long AsNumber(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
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

FoundLockFile::FoundLockFile(std::string path)
    : path_(std::move(path))
{
    const std::wstring name = WidePath(path_);
    // Opened as its holder opens it, with the right to delete it: Windows
    // refuses that while a process holds the file open without sharing it.
    // Another copy reading the lines refuses it for a moment too.
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    RetryBriefly(
        [&] {
            file = CreateFileW(name.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
            return file != INVALID_HANDLE_VALUE;
        },
        [&] { return error == ERROR_SHARING_VIOLATION; });
    if (file != INVALID_HANDLE_VALUE) {
        state_ = State::Free;
    } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return;
    } else {
        // Held, or a file this user may read but not delete: read only,
        // sharing everything with the holder.
        file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD readError = GetLastError();
            if (readError == ERROR_FILE_NOT_FOUND || readError == ERROR_PATH_NOT_FOUND)
                return;
            state_ = State::Unreadable;
            noPermission_ = readError == ERROR_ACCESS_DENIED;
            return;
        }
        state_ = error == ERROR_SHARING_VIOLATION ? State::Held : State::Unlocked;
    }
    handle_ = reinterpret_cast<long long>(file);
    content_ = ReadHead(file);
    FILETIME written{};
    if (GetFileTime(file, nullptr, nullptr, &written)) {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        // In units of 100 ns.
        justMade_ = AsNumber(written) > AsNumber(now) - kLockFileJustMadeSeconds * 10'000'000ULL;
    }
}

FoundLockFile::~FoundLockFile()
{
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool FoundLockFile::Remove()
{
    if (state_ != State::Free)
        return false;
    // Deleted through the handle: the very file looked at, whatever another
    // copy has done at its name meanwhile.
    const HANDLE file = reinterpret_cast<HANDLE>(handle_);
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
        return false;
    CloseHandle(file);
    handle_ = -1;
    state_ = State::Gone;
    // The name goes with the last handle: another copy reading the lines
    // keeps it for a moment, and a new lock cannot be made at it till then.
    const std::wstring name = WidePath(path_);
    RetryBriefly([&] { return GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES; }, [] { return true; });
    return true;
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
