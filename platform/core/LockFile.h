#pragma once
// A lock file: one file that exists while one process holds it. Created
// exclusively, so that of two processes starting together only one gets it,
// and held by the system (an advisory lock on Linux, an open handle that lets
// no one delete it on Windows) for as long as the process lives, so that no
// one can take away a lock a live process holds, even one it has not yet
// written its lines into.
//
// Its content is what QLockFile writes, line by line: process id, program
// name, computer name, the computer's id and the id of its current boot.
// Earlier versions of the program held their folder with QLockFile: each
// reads the other's lock, and neither removes a lock the other holds.
//
// Nothing here syncs the file to disk: created exclusively, it is a lock the
// moment it exists, and after a crash of the computer its boot id tells that
// it is stale.

#include "platform/core/WriteFault.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

// What stands at the lock file's place.
enum class LockEntry {
    None,   // nothing
    File,   // a regular file
    Folder, // a folder
    Link,   // a symbolic link (or on Windows another reparse point), whether its target exists or not
    Other,  // a pipe, a socket, a device
};

// What stands at the path now, without following a link.
LockEntry LockEntryAt(const std::string& path);

// Who holds a lock, as its lines name it.
struct LockHolder {
    long long Pid = 0;
    QString Program;
    QString Computer;
    QByteArray ComputerId; // empty in locks of Qt before 5.10
    QByteArray BootId;     // empty in locks of Qt before 5.10
};

// The program's name as QLockFile writes it on this platform.
QString ThisProgramInALock();

// The holder this process writes into its locks.
LockHolder ThisProcessAsHolder();

// The lock's lines as LockHolder's fields give them.
QByteArray LockFileContent(const LockHolder& holder);

// The holder a lock's content names; none when the content is empty, cut
// short or garbled (no positive process id, fewer than three whole lines).
std::optional<LockHolder> ParseLockFileContent(const QByteArray& content);

// Reading the lock file at the path: its content, or none when it could not
// be read.
struct LockFileRead {
    std::optional<QByteArray> Content;
    bool NoPermission = false; // not read for want of the right to read it
};
// Reads a regular file only, and never waits: a pipe put in the lock's place
// is not opened.
LockFileRead ReadLockFile(const std::string& path);

// True when a process with the id runs on this computer and may be the
// program the lock names. A process whose program cannot be told counts as
// that program: only a lock of a process that is surely gone is stale.
bool LockHolderRuns(long long pid, const QString& program);

// Removes the lock file at the path unless a live process holds it (or is
// still writing it). False when it stays.
bool RemoveUnheldLockFile(const std::string& path);

class LockFile {
public:
    explicit LockFile(std::string path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    enum class Outcome {
        Taken,  // this process holds the lock
        Exists, // something stands at the lock's place
        Failed, // the lock file could not be made: Fault() says why
    };
    // Makes the lock file with this process's lines and holds it. Follows no
    // link and never waits.
    Outcome Create();
    WriteFault Fault() const { return fault_; }

    // Removes the lock file; nothing when it is not held.
    void Release();
    bool Held() const { return held_; }

private:
    std::string path_;
    WriteFault fault_ = WriteFault::None;
    bool held_ = false;
    // The system's handle of the held file (a file descriptor, or a HANDLE).
    long long handle_ = -1;
};
