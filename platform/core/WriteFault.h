#pragma once
// Why a file could not be written, so the message can tell the user what to
// do about it. Each system tells it from its own error codes (posix/,
// windows/).

enum class WriteFault {
    None,               // it was written
    DiskFull,           // no space or quota left, or the file would pass the size limit
    NoPermission,       // the folder may not be written
    ReadOnlyFile,       // the file is there and may not be written, in a folder that may
    FolderInTheWay,     // a folder has the file's name
    ReadOnlyFileSystem, // the whole disk is mounted read-only
    // Windows: another program holds the file open, so it cannot be replaced.
    HeldByAnotherProgram,
    PathTooLong, // the path is longer than the system takes
    Other,
};
