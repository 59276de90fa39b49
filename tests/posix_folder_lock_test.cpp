// The data folder's lock on Linux: the lock file is never synced to disk,
// a folder whose mode or disk keeps the lock out is not worked in, and a
// lock file that is no file (a folder, a link, a pipe, another user's
// unreadable lock) is named and never waited for.
#include "support/FileFaults.h"
#include "support/FolderLockSteps.h"
#include "support/FormDriver.h"
#include "support/LinuxFileFaults.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Syncs of the lock file, counted where the program and Qt call the system.
int lockFileSyncs = 0;

bool IsLockFile(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 && std::string(target, static_cast<std::size_t>(length)).ends_with("/BNWZW.LCK");
}

using SyncCall = int (*)(int);

int CountedSync(SyncCall real, int fd)
{
    if (IsLockFile(fd))
        ++lockFileSyncs;
    return real(fd);
}

} // namespace

extern "C" int fdatasync(int fd)
{
    static const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, "fdatasync"));
    return CountedSync(real, fd);
}

extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, "fsync"));
    return CountedSync(real, fd);
}

TEST(FolderLock, TheLockIsNotSyncedToDisk)
{
    // Created exclusively, the file is a lock the moment it exists; a sync
    // would only make every start wait for the disk.
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    lockFileSyncs = 0;
    FormDriver run(ArgumentsFor(dir));
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(dir.Exists("BNWZW.LCK"));
    EXPECT_EQ(lockFileSyncs, 0);
}

TEST(FolderLock, AFolderThatCannotBeLockedIsNotWorkedIn)
{
    // Without its lock a second copy could open the folder as well and
    // overwrite what this one saves.
    const QString start = U("Das Programm kann für den Ordner %1 nicht geöffnet werden: Es kann dort seine Sperrdatei "
                            "BNWZW.LCK nicht anlegen, die verhindert, dass ein zweites Programm im selben Ordner Ihre "
                            "Eingaben überschreibt. ");
    {
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        SetMode(dir.Path(), 0555);
        const FolderContents before = ContentsOf(dir.Path());
        {
            OrdinaryUserFileAccess asUser;
            FormDriver run(ArgumentsFor(dir));
            ExpectRefused(run, start.arg(Q(dir.Path())) +
                                   U("Ihnen fehlt das Recht, in diesen Ordner zu schreiben. Lassen Sie sich das "
                                     "Schreibrecht für den Ordner geben und versuchen Sie es erneut."));
        }
        SetMode(dir.Path(), 0700);
        EXPECT_EQ(ContentsOf(dir.Path()), before);
    }
    struct Row {
        const char* what;
        bool readOnly; // else full
        const char* advice;
    };
    const Row rows[] = {
        {"a full disk: room for the name, none for the lines", false,
         "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut."},
        {"a read-only disk", true,
         "Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es erneut."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        SmallFileSystem disk(dir.Path());
        if (!disk.Unavailable().empty())
            GTEST_SKIP() << "a full or read-only disk needs a file system of its own: " << disk.Unavailable();
        Company().WriteTo(dir.File("STAMMD"));
        ASSERT_TRUE(row.readOnly ? disk.MakeReadOnly() : disk.LeaveFreePages(0));
        const FolderContents before = ContentsOf(dir.Path());
        FormDriver run(ArgumentsFor(dir));
        ExpectRefusedWithNothingWritten(run, start.arg(Q(dir.Path())) + U(row.advice), dir, before);
    }
}

TEST(FolderLock, ALockFileThatIsNoFileIsNamedAndNeverWaitedFor)
{
    const QString start = U("Das Programm kann für den Ordner %1 nicht geöffnet werden: ");
    struct Row {
        const char* what;
        std::function<void(const std::string& lockFile)> lay;
        const char* message; // after the start, with the lock file for %2 and its owner for %3
        bool otherOwner;     // the lock file must belong to another user: run as root only
    };
    const Row rows[] = {
        {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); },
         "An der Stelle seiner Sperrdatei %2 steht ein Ordner, keine Datei.\n\nBenennen Sie den Ordner BNWZW.LCK um "
         "oder verschieben Sie ihn und rufen Sie das Programm erneut auf.",
         false},
        {"a link whose target is not there",
         [](const std::string& path) { ASSERT_EQ(symlink("/nirgendwo/BNWZW.LCK", path.c_str()), 0); },
         "An der Stelle seiner Sperrdatei %2 steht eine Verknüpfung (ein symbolischer Link), keine Datei.\n\n"
         "Entfernen Sie die Verknüpfung BNWZW.LCK und rufen Sie das Programm erneut auf.",
         false},
        // Opened to be read, a pipe waits for a writer for ever.
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "An der Stelle seiner Sperrdatei %2 steht eine Sonderdatei (etwa eine Pipe), keine Datei.\n\nEntfernen Sie "
         "die Sonderdatei BNWZW.LCK und rufen Sie das Programm erneut auf.",
         false},
        // Whether its copy still runs cannot be told: it is not taken over.
        {"a lock of another user that cannot be read",
         [](const std::string& path) {
             std::FILE* file = std::fopen(path.c_str(), "w");
             ASSERT_NE(file, nullptr);
             std::fputs("999999\nsaldivo\nanderer-pc\n", file);
             std::fclose(file);
             SetMode(path, 0600);
         },
         "Seine Sperrdatei %2 kann nicht gelesen werden, denn Ihnen fehlt das Recht dazu. Sie gehört dem Benutzer "
         "%3. Ob noch ein Programm mit dem Ordner arbeitet, ist so nicht zu erkennen.\n\nNur wenn sicher ist, dass "
         "kein Programm mehr mit dem Ordner arbeitet, löschen Sie die Datei BNWZW.LCK und rufen Sie das Programm "
         "erneut auf.",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.otherOwner && geteuid() != 0)
            continue;
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        row.lay(dir.File("BNWZW.LCK"));
        if (HasFatalFailure())
            return;
        SetMode(dir.Path(), 0777);
        const FolderContents before = ContentsOf(dir.Path());
        struct stat lockFile {};
        ASSERT_EQ(lstat(dir.File("BNWZW.LCK").c_str(), &lockFile), 0);
        const std::string owner = lockFile.st_uid == 0 ? "root" : std::to_string(lockFile.st_uid);
        {
            // The lock file belongs to someone else than the one who starts.
            OrdinaryUserFileAccess asUser;
            FormDriver run(ArgumentsFor(dir));
            QString message = start.arg(Q(dir.Path())) + U(row.message);
            ExpectRefused(run, message.replace(U("%2"), Q(dir.File("BNWZW.LCK"))).replace(U("%3"), Q(owner)));
        }
        SetMode(dir.Path(), 0700);
        EXPECT_EQ(ContentsOf(dir.Path()), before);
    }
}
