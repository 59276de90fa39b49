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
#include <functional>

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

TEST(FolderLock, OnlyALockOfAProcessSurelyGoneIsStale)
{
    const LockHolder me{4711, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"};
    const auto running = [](long long pid, const QString& program) { return pid == 815 && program == U("saldivo"); };
    struct Row {
        const char* what;
        LockHolder holder;
        bool stale;
    };
    const Row rows[] = {
        {"a copy that runs here", {815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"}, false},
        {"a process gone", {816, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"}, true},
        {"its id now another program's", {815, U("editor"), U("buero-pc-1"), "id-1", "boot-2"}, true},
        {"this process's own id", {4711, U("saldivo"), U("buero-pc-1"), "id-1", "boot-2"}, true},
        {"a boot before this one", {815, U("saldivo"), U("buero-pc-1"), "id-1", "boot-1"}, true},
        {"another computer", {816, U("saldivo"), U("buero-pc-2"), "id-2", "boot-9"}, false},
        {"another computer, this process's id", {4711, U("saldivo"), U("buero-pc-2"), "id-2", "boot-2"}, false},
        {"another computer of the same name", {816, U("saldivo"), U("buero-pc-1"), "id-2", "boot-9"}, false},
        {"an older lock: computer by name only", {816, U("saldivo"), U("buero-pc-1"), "", ""}, true},
        {"an older lock of another computer", {816, U("saldivo"), U("buero-pc-2"), "", ""}, false},
        {"no computer named", {816, U("saldivo"), U(""), "", ""}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(IsStaleLock(row.holder, me, running), row.stale);
    }
}

TEST(FolderLock, OlderCopiesAndThisOneNeverShareAFolder)
{
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    const QString lockFile = Q(dir.File("BNWZW.LCK"));
    const QString secondCopy = U("Das Programm ist für den Ordner ") + Q(dir.Path()) +
                               U(" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder "
                                 "beenden Sie es, bevor Sie das Programm erneut aufrufen.");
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
