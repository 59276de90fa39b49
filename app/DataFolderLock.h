#pragma once
// One copy of the program per data folder: two copies on the same folder
// would each load the store file and then overwrite each other's entries on
// saving. The lock is a file in the data folder, held while the window is
// open: the window lets it go as it closes, which ends the program's use of
// the folder (a close the clerk calls off keeps it). A folder that cannot be
// locked is not worked in: without the lock a second copy could open it too.

#include "platform/core/LockFile.h"
#include "transfer/ProgramFiles.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>

class DataFolderLock : public QObject {
public:
    // Takes the lock of dataDir (a path as the system names it, with its
    // trailing separator). Deleting it releases it, and so does the window's end.
    DataFolderLock(const std::string& dataDir, QObject* window);

    // The message to end start-up with when this copy does not hold the
    // folder: another copy holds it, the lock file cannot be made, or
    // something else stands in its place. Empty when this copy holds it.
    const QString& Refusal() const { return refusal_; }
    // True while this copy holds the folder.
    bool Held() const { return lock_.Held(); }

private:
    QString Take(const std::string& dataDir);

    LockFile lock_;
    QString refusal_;
};

// Whether a lock file found in the folder is stale, so that this copy may
// remove it and take the folder. A lock of another computer never is: a
// system lock over a network share tells nothing sure of another computer.
// On this computer the system lock tells, not the process id in the lines,
// which the system gives again to any program: held, the lock is held; free,
// it is stale. A file without lines naming a process (holder none) is stale
// when no one holds it, unless it was made moments ago: its maker may be
// about to take its system lock. Where the system lock can be neither taken
// nor found held, nothing tells for sure, and the lock counts as held.
bool IsStaleFoundLock(FoundLockFile::State lock, const std::optional<LockHolder>& holder, bool justMade,
                      const LockHolder& thisProcess);
