#include "app/DataFolderLock.h"

#include "platform/AnsiText.h"
#include "platform/FileOwner.h"
#include "platform/TextFile.h"

#include <QEvent>

DataFolderLock::DataFolderLock(const std::string& dataDir, QObject* window)
    : QObject(window)
    , lock_(NativePathToQString(dataDir + LockFileName))
{
    // The window may stay open for days: the lock must never turn stale by
    // its age. A lock whose process is gone (a crash) is still taken over,
    // since QLockFile checks the process it names.
    lock_.setStaleLockTime(0);
    window->installEventFilter(this);
    if (lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError)
        return;

    qint64 pid = 0;
    QString computer;
    QString application;
    if (!lock_.getLockInfo(&pid, &computer, &application)) {
        if (TakeOverUnreadableLock())
            return;
        lock_.getLockInfo(&pid, &computer, &application);
    }
    const std::string lockFile = dataDir + LockFileName;
    const bool thisComputer = computer == ThisComputerInALock();
    if (thisComputer && OwnedByThisUser(lockFile))
        refusal_ = SecondCopyRefusal(dataDir);
    else
        refusal_ = HeldElsewhereRefusal(dataDir, QStringToAnsi(computer), QStringToAnsi(QString::fromStdString(FileOwnerName(lockFile))));
}

// A lock that names no process (empty, cut short, garbled, or unreadable)
// was not written by a copy that runs: QLockFile writes its lines when it
// creates the file. Left alone, it would lock the folder for good.
bool DataFolderLock::TakeOverUnreadableLock()
{
    // Two copies starting together must not both remove a lock, the second
    // one the lock the first has just taken: removing goes one at a time.
    QLockFile removal(lock_.fileName() + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0))
        return false;
    qint64 pid = 0;
    // A copy that has just created the lock holds a system lock on it while
    // it writes its lines, so removeStaleLockFile() leaves such a file alone.
    if (lock_.getLockInfo(&pid, nullptr, nullptr) || !lock_.removeStaleLockFile())
        return false;
    removal.unlock();
    return lock_.tryLock(0);
}

bool DataFolderLock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close)
        lock_.unlock();
    return QObject::eventFilter(watched, event);
}

std::string SecondCopyRefusal(const std::string& dataDir)
{
    return Ansi("Das Programm ist für den Ordner ") + MessageValue(ShownPath(dataDir)) +
           Ansi(" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder beenden Sie es, "
                "bevor Sie das Programm erneut aufrufen.");
}

std::string HeldElsewhereRefusal(const std::string& dataDir, const std::string& computer, const std::string& user)
{
    const std::string where = computer.empty() ? Ansi("auf einem unbekannten Computer")
                                               : Ansi("auf dem Computer ") + MessageValue(computer);
    const std::string who = user.empty() ? Ansi("von einem unbekannten Benutzer") : Ansi("vom Benutzer ") + MessageValue(user);
    return Ansi("Das Programm ist für den Ordner ") + MessageValue(ShownPath(dataDir)) + Ansi(" bereits geöffnet, ") +
           where + " " + who + Ansi(". Das zeigt die Sperrdatei ") + MessageValue(ShownPath(dataDir + LockFileName)) +
           Ansi(".\n\nBeenden Sie das Programm dort, bevor Sie es hier aufrufen. Nur wenn sicher ist, dass dort kein "
                "Programm mehr läuft (etwa nach einem Absturz des Computers), löschen Sie die Datei BNWZW.LCK und rufen "
                "Sie das Programm erneut auf.");
}
