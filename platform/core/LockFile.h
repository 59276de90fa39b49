#pragma once
// A lock file: one file that exists while one process holds it. Created
// exclusively, so that of two processes starting together only one gets it,
// and held by the system (an advisory lock on Linux, an open handle that lets
// no one delete it on Windows) for as long as the process lives. That system
// lock, not the process id in the lines, tells whether a process of this
// computer holds the file: ids are given again, to any program, and Wine
// gives the first program of a session the same id every time. No one
// removes a lock file whose system lock someone holds, nor one without its
// lines made moments ago: its maker may not have taken the system lock yet.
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

// How long a lock file without its lines counts as one whose maker is still
// writing them: a copy takes the file's system lock the moment it has made
// the file, and writes its lines next, but on a network share each step is
// a round trip, and there a slow one.
inline constexpr int kLockFileJustMadeSeconds = 30;

// A lock file that stands where this process wanted to make its own, as this
// process finds it. Where the system keeps locks, the look takes the file's
// system lock as its holder would: then no process holds the file, nobody
// else takes it over while this one looks, and the lines read are the ones
// the file holds while no process holds it.
class FoundLockFile {
public:
    // Opens the regular file at the path (never through a link, never waiting
    // for a writer), tries its system lock and reads its first bytes.
    explicit FoundLockFile(std::string path);
    ~FoundLockFile();
    FoundLockFile(const FoundLockFile&) = delete;
    FoundLockFile& operator=(const FoundLockFile&) = delete;

    enum class State {
        Gone,       // nothing at the path any more, or another file or no file in its place since
        Unreadable, // it cannot be opened: NoPermission() says whether for want of the right
        Held,       // another process holds its system lock
        Free,       // no process holds its system lock: this one does, while it looks
        Unlocked,   // its system lock can neither be taken nor found held (a file system without such
                    // locks, no right to take it)
    };
    State Found() const { return state_; }
    bool NoPermission() const { return noPermission_; }

    // The file's first bytes: a lock holds a few short lines; more is
    // garbage, of which the start tells enough.
    const QByteArray& Content() const { return content_; }

    // Last written less than kLockFileJustMadeSeconds ago, or at a time
    // still to come, by the clock of the file's system as this computer
    // reads it.
    bool JustMade() const { return justMade_; }

    // Removes the file, Free only: the very file this process looked at and
    // holds, never one another process has made in its place since. False
    // when it stays.
    bool Remove();

private:
    std::string path_;
    State state_ = State::Gone;
    bool noPermission_ = false;
    QByteArray content_;
    bool justMade_ = false;
    // The system's handle of the file looked at (a file descriptor, or a HANDLE).
    long long handle_ = -1;
};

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

    // Removes the lock file; nothing when it is not held. A file another
    // process has made in its place since stays.
    void Release();
    bool Held() const { return held_; }

private:
    std::string path_;
    WriteFault fault_ = WriteFault::None;
    bool held_ = false;
    // The system's handle of the held file (a file descriptor, or a HANDLE).
    long long handle_ = -1;
};
