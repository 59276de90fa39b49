#pragma once
// The Windows side of paths and write faults. Built into the Windows program
// only; the shared file code calls it where Windows differs.

#include "platform/core/WriteFault.h"

#include <QString>
#include <string>

// On Windows a std::string path holds UTF-8: the system's own form is UTF-16,
// and the ANSI code page that QFile::decodeName goes through there cannot hold
// a folder such as "Łódź Bäckerei".
QString WindowsPathToQString(const std::string& path);
std::string WindowsPath(const QString& path);

// The \\?\ form of a path, which the system's file calls take beyond
// MAX_PATH whatever its long-path policy says: C:\... becomes \\?\C:\...,
// \\server\share\... becomes \\?\UNC\server\share\..., and a path that
// is already one (\\?\...) or names a device (\\.\...) stays as it is.
// That form is taken literally, so the path is first made what the system
// would make of it (GetFullPathNameW): absolute against the current folder,
// "/" turned into "\", "." and ".." resolved.
std::wstring ExtendedLengthPath(const std::wstring& path);

// The path as the program's own Windows file calls pass it: as it is while
// its full form stays below the limit, its \\?\ form from there on. Only
// the system call sees it; messages name the path as given.
std::wstring SystemPath(const std::wstring& path);
std::wstring SystemPath(const QString& path);

// What Windows says about the file or folder the program may hold open while
// a write fails, taken at the moment of the failure.
struct WindowsFileState {
    unsigned long LastError = 0; // GetLastError() right after the failed step
    bool FolderInTheWay = false; // a folder has the file's name
    bool ReadOnly = false;       // the file carries the read-only attribute
    bool HeldOpen = false;       // another program holds the file without letting it be replaced
    bool PathTooLong = false;    // the path passes the system's limit, though its folder is there
};

// True when the system refused the path with the error for its length: it
// passes MAX_PATH while its folder is there all the same (found through the
// \\?\ form that has no such limit). Windows says so with
// ERROR_FILENAME_EXCED_RANGE, or with ERROR_PATH_NOT_FOUND as if the folder
// were missing.
bool IsPathTooLong(const QString& path, unsigned long error);

// Why the write failed, from that state. A file another program holds open,
// one with the read-only attribute, and a path too long are named for what
// they are; a full disk, a denied folder and a write-protected medium are
// told by the system's error code.
WriteFault WindowsWriteFaultOf(const WindowsFileState& state);

// The state of the file at the path now, and the fault it gives.
WindowsFileState WindowsFileStateOf(const QString& path);
WriteFault WindowsWriteFault(const QString& path);
