#include "app/DataFolderLock.h"

#include "app/StartupMessages.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileOwner.h"

#include <QEvent>

DataFolderLock::DataFolderLock(const std::string& dataDir, QObject* window)
    : QObject(window)
    , lock_(dataDir + LockFileName)
{
    refusal_ = Take(dataDir);
}

namespace {

bool OnThisComputer(const LockHolder& holder, const LockHolder& thisProcess)
{
    // The computer's id tells it where both locks name one; its name may be
    // the same on two computers.
    if (!holder.ComputerId.isEmpty() && !thisProcess.ComputerId.isEmpty())
        return holder.ComputerId == thisProcess.ComputerId;
    return holder.Computer.isEmpty() || holder.Computer == thisProcess.Computer;
}

QString HolderRefusal(const std::string& dataDir, const std::string& lockFile, const LockHolder& holder)
{
    if (OnThisComputer(holder, ThisProcessAsHolder()) && OwnedByThisUser(lockFile))
        return SecondCopyRefusal(dataDir);
    return HeldElsewhereRefusal(dataDir, QStringToAnsi(holder.Computer), QStringToAnsi(QString::fromStdString(FileOwnerName(lockFile))));
}

} // namespace

bool IsStaleFoundLock(FoundLockFile::State lock, const std::optional<LockHolder>& holder, bool justMade,
                      const LockHolder& thisProcess)
{
    if (holder && !OnThisComputer(*holder, thisProcess))
        return false;
    return lock == FoundLockFile::State::Free && (holder || !justMade);
}

QString DataFolderLock::Take(const std::string& dataDir)
{
    const std::string lockFile = dataDir + LockFileName;
    // A stale lock is removed once; what stands after that is held by another
    // copy, which may have taken the folder in the meantime. A lock that goes
    // while this copy looks at it is looked for anew, a few times.
    bool removed = false;
    for (int round = 0; round < 4; ++round) {
        switch (lock_.Create()) {
        case LockFile::Outcome::Taken:
            return {};
        case LockFile::Outcome::Failed:
            return UnlockableFolderRefusal(dataDir, lock_.Fault());
        case LockFile::Outcome::Exists:
            break;
        }
        const LockEntry entry = LockEntryAt(lockFile);
        if (entry == LockEntry::None)
            continue;
        if (entry != LockEntry::File)
            return LockNotAFileRefusal(dataDir, entry);
        FoundLockFile found(lockFile);
        if (found.Found() == FoundLockFile::State::Gone)
            continue;
        if (found.Found() == FoundLockFile::State::Unreadable)
            return UnreadableLockRefusal(dataDir, found.NoPermission(),
                                         QStringToAnsi(QString::fromStdString(FileOwnerName(lockFile))));
        // Lines naming no process (empty, cut short, garbled) tell no holder.
        const std::optional<LockHolder> holder = ParseLockFileContent(found.Content());
        if (!removed && IsStaleFoundLock(found.Found(), holder, found.JustMade(), ThisProcessAsHolder()) &&
            found.Remove()) {
            removed = true;
            continue;
        }
        return HolderRefusal(dataDir, lockFile, holder.value_or(LockHolder{}));
    }
    return SecondCopyRefusal(dataDir);
}
