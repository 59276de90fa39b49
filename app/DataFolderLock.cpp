#include "app/DataFolderLock.h"

#include "platform/AnsiText.h"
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
    heldByAnotherCopy_ = !lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError;
    window->installEventFilter(this);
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
