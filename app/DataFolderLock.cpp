#include "app/DataFolderLock.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "platform/core/FileOwner.h"
#include "platform/core/NativePath.h"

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

std::string HolderRefusal(const std::string& dataDir, const std::string& lockFile, const LockHolder& holder)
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

std::string DataFolderLock::Take(const std::string& dataDir)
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

namespace {

std::string CannotOpenFolder(const std::string& dataDir)
{
    return Ansi("Das Programm kann für den Ordner ") + MessageName(ShownPath(dataDir)) +
           Ansi(" nicht geöffnet werden: ");
}

} // namespace

std::string SecondCopyRefusal(const std::string& dataDir)
{
    return Ansi("Das Programm ist für den Ordner ") + MessageName(ShownPath(dataDir)) +
           Ansi(" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder beenden Sie es, "
                "bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass kein Programm mehr mit dem Ordner "
                "arbeitet, löschen Sie die Sperrdatei ") +
           MessageName(ShownPath(dataDir + LockFileName)) + Ansi(" und rufen Sie das Programm erneut auf.");
}

std::string HeldElsewhereRefusal(const std::string& dataDir, const std::string& computer, const std::string& user)
{
    const std::string where = computer.empty() ? Ansi("auf einem unbekannten Computer")
                                               : Ansi("auf dem Computer ") + MessageValue(computer);
    const std::string who = user.empty() ? Ansi("von einem unbekannten Benutzer") : Ansi("vom Benutzer ") + MessageValue(user);
    return Ansi("Das Programm ist für den Ordner ") + MessageName(ShownPath(dataDir)) + Ansi(" bereits geöffnet, ") +
           where + " " + who + Ansi(". Das zeigt die Sperrdatei ") + MessageName(ShownPath(dataDir + LockFileName)) +
           Ansi(".\n\nBeenden Sie das Programm dort, bevor Sie es hier aufrufen. Nur wenn sicher ist, dass dort kein "
                "Programm mehr läuft (etwa nach einem Absturz des Computers), löschen Sie die Datei BNWZW.LCK und rufen "
                "Sie das Programm erneut auf.");
}

std::string UnlockableFolderRefusal(const std::string& dataDir, WriteFault fault)
{
    return CannotOpenFolder(dataDir) +
           Ansi("Es kann dort seine Sperrdatei BNWZW.LCK nicht anlegen, die verhindert, dass ein zweites Programm im "
                "selben Ordner Ihre Eingaben überschreibt. ") +
           (fault == WriteFault::PathTooLong ? PathTooLongAdvice(dataDir + LockFileName) : WriteFaultAdvice(fault));
}

std::string LockNotAFileRefusal(const std::string& dataDir, LockEntry entry)
{
    std::string what;
    std::string release;
    switch (entry) {
    case LockEntry::Folder:
        what = "ein Ordner";
        release = "Benennen Sie den Ordner BNWZW.LCK um oder verschieben Sie ihn";
        break;
    case LockEntry::Link:
        what = Ansi("eine Verknüpfung (ein symbolischer Link)");
        release = Ansi("Entfernen Sie die Verknüpfung BNWZW.LCK");
        break;
    default:
        what = "eine Sonderdatei (etwa eine Pipe)";
        release = "Entfernen Sie die Sonderdatei BNWZW.LCK";
        break;
    }
    return CannotOpenFolder(dataDir) + "An der Stelle seiner Sperrdatei " +
           MessageName(ShownPath(dataDir + LockFileName)) + " steht " + what + ", keine Datei.\n\n" + release +
           " und rufen Sie das Programm erneut auf.";
}

std::string UnreadableLockRefusal(const std::string& dataDir, bool noPermission, const std::string& user)
{
    const std::string owner = user.empty() ? "einem unbekannten Benutzer" : "dem Benutzer " + MessageValue(user);
    return CannotOpenFolder(dataDir) + "Seine Sperrdatei " + MessageName(ShownPath(dataDir + LockFileName)) +
           " kann nicht gelesen werden" + (noPermission ? ", denn Ihnen fehlt das Recht dazu" : "") +
           Ansi(". Sie gehört ") + owner +
           Ansi(". Ob noch ein Programm mit dem Ordner arbeitet, ist so nicht zu erkennen.\n\nNur wenn sicher ist, dass "
                "kein Programm mehr mit dem Ordner arbeitet, löschen Sie die Datei BNWZW.LCK und rufen Sie das "
                "Programm erneut auf.");
}
