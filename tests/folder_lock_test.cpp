// The data folder's lock at start-up: one copy per folder, a lock left by a
// crash taken over, and a folder that cannot be locked, or whose lock file is
// no file, refused with a message that says how to go on.
#include "support/FileFaults.h"
#include "support/FolderLockSteps.h"
#include "support/FormDriver.h"

#include "app/DataFolderLock.h"
#include "platform/core/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

// The bytes QLockFile writes into a lock of this process, as an older copy of
// the program wrote its lock.
std::string ThisProcessLockAsQtWritesIt(const TempDir& dir)
{
    const QString probe = Q(dir.File("probe.lck"));
    QLockFile lock(probe);
    EXPECT_TRUE(lock.tryLock(0));
    QFile file(probe);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

} // namespace

TEST(FolderLock, ALockNamingThisVeryProcessIsLeftByACrashAndTakenOver)
{
    // Wine gives the first program of a session the same id every time, and
    // a container its one program id 1: the copy that crashed had this id.
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    const std::string ownLock = ThisProcessLockAsQtWritesIt(dir);
    ASSERT_EQ(ownLock.substr(0, ownLock.find('\n')), std::to_string(QCoreApplication::applicationPid()));
    dir.Write("BNWZW.LCK", ownLock);
    {
        FormDriver run(ArgumentsFor(dir));
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_TRUE(run.Form->isEnabled());
        // Written as QLockFile writes it, so that an older copy reads who holds the folder.
        EXPECT_EQ(dir.Read("BNWZW.LCK"), ownLock);
    }
    EXPECT_EQ(dir.Listing(), "STAMMD");
}

TEST(FolderLock, TheSystemLockNotTheProcessIdDecidesForALockOfThisComputer)
{
    using State = FoundLockFile::State;
    const LockHolder me{4711, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"};
    struct Row {
        const char* what;
        State lock;
        std::optional<LockHolder> holder;
        bool justMade;
        bool stale;
    };
    const Row rows[] = {
        {"free, naming another process", State::Free, LockHolder{815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"},
         false, true},
        {"free, naming this very process", State::Free, me, false, true},
        {"free, with lines, just made", State::Free, LockHolder{815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"},
         true, true},
        {"free, of a boot before this one", State::Free, LockHolder{815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-1"},
         false, true},
        {"free, an older lock naming the computer by name only", State::Free,
         LockHolder{815, U("saldivo"), U("buero-pc-1"), "", ""}, false, true},
        {"free, naming no computer", State::Free, LockHolder{815, U("saldivo"), U(""), "", ""}, false, true},
        {"free, without lines", State::Free, std::nullopt, false, true},
        {"free, without lines, just made", State::Free, std::nullopt, true, false},
        {"held, naming this very process", State::Held, me, false, false},
        {"held, of a boot before this one", State::Held, LockHolder{815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-1"},
         false, false},
        {"held, without lines", State::Held, std::nullopt, false, false},
        {"free, of another computer", State::Free, LockHolder{816, U("saldivo"), U("buero-pc-2"), "id-2", "boot-9"},
         false, false},
        {"free, of another computer of the same name", State::Free,
         LockHolder{816, U("saldivo"), U("buero-pc-1"), "id-2", "boot-9"}, false, false},
        {"free, an older lock of another computer", State::Free, LockHolder{816, U("saldivo"), U("buero-pc-2"), "", ""},
         false, false},
        {"no system lock, naming another process", State::Unlocked,
         LockHolder{815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"}, false, false},
        {"no system lock, without lines", State::Unlocked, std::nullopt, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(IsStaleFoundLock(row.lock, row.holder, row.justMade, me), row.stale);
    }
}

TEST(FolderLock, OlderCopiesAndThisOneNeverShareAFolder)
{
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    const QString lockFile = Q(dir.File("BNWZW.LCK"));
    const QString secondCopy = U("Das Programm ist für den Ordner ") + Q(dir.Path()) +
                               U(" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder "
                                 "beenden Sie es, bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass "
                                 "kein Programm mehr mit dem Ordner arbeitet, löschen Sie die Sperrdatei ") +
                               Q(dir.Path()) + U("BNWZW.LCK und rufen Sie das Programm erneut auf.");
    {
        // An older copy holds the folder with QLockFile. Its lock names this
        // process, but a lock held by a live process is never taken over.
        QLockFile older(lockFile);
        ASSERT_TRUE(older.tryLock(0));
        const FolderContents before = ContentsOf(dir.Path());
        FormDriver run(ArgumentsFor(dir));
        ExpectRefusedWithNothingWritten(run, secondCopy, dir, before);
    }
    {
        // This copy holds it: an older copy finds the lock held and reads who holds it.
        FormDriver run(ArgumentsFor(dir));
        ASSERT_FALSE(run.Form->StartupRefused());
        QLockFile older(lockFile);
        EXPECT_FALSE(older.tryLock(0));
        EXPECT_FALSE(older.removeStaleLockFile());
        qint64 pid = 0;
        QString computer, program;
        ASSERT_TRUE(older.getLockInfo(&pid, &computer, &program));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        EXPECT_TRUE(QFile::exists(lockFile));
    }
    EXPECT_EQ(dir.Listing(), "STAMMD");
}
