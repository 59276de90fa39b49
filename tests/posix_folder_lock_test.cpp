// The data folder's lock on Linux: the lock file is never synced to disk,
// a folder whose mode or disk keeps the lock out is not worked in, and a
// lock file that is no file (a folder, a link, a pipe, another user's
// unreadable lock) is named and never waited for. Whether a found lock is
// held is the system lock's word (flock), which another process takes here.
#include "support/FileFaults.h"
#include "support/FolderLockSteps.h"
#include "support/FormDriver.h"
#include "support/LinuxFileFaults.h"

#include "platform/core/LockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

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

namespace {

// The program a process runs, as a lock of it names it.
std::string ProgramOf(long long pid)
{
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
    return program.isEmpty() ? "saldivo" : program.toStdString();
}

// The lines of a lock of this computer, made in this boot, naming the
// process id ("{pid}" for the holding process's own) and program.
std::string LockOfThisComputer(const std::string& pid, const std::string& program)
{
    return pid + "\n" + program + "\n" + QSysInfo::machineHostName().toStdString() + "\n" +
           QSysInfo::machineUniqueId().toStdString() + "\n" + QSysInfo::bootUniqueId().toStdString() + "\n";
}

std::string ThisUserName()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : std::to_string(geteuid());
}

} // namespace

TEST(FolderLock, TheSystemLockNotTheProcessIdTellsWhetherACopyHoldsTheFolder)
{
    const QString secondCopy =
        U("Das Programm ist für den Ordner %1 bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, "
          "oder beenden Sie es, bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass kein Programm mehr "
          "mit dem Ordner arbeitet, löschen Sie die Sperrdatei %1BNWZW.LCK und rufen Sie das Programm erneut auf.");
    const QString otherComputer =
        U("Das Programm ist für den Ordner %1 bereits geöffnet, auf dem Computer buero-pc-2 vom Benutzer %2. Das zeigt "
          "die Sperrdatei %1BNWZW.LCK.\n\nBeenden Sie das Programm dort, bevor Sie es hier aufrufen. Nur wenn sicher "
          "ist, dass dort kein Programm mehr läuft (etwa nach einem Absturz des Computers), löschen Sie die Datei "
          "BNWZW.LCK und rufen Sie das Programm erneut auf.");
    // Processes that run, neither of them a copy of the program: the first
    // of the system, and the one that started this test.
    const long long first = 1;
    const long long parent = getppid();
    struct Row {
        const char* what;
        std::optional<std::string> lock; // the lock file's bytes; none: no lock file
        bool heldByAnotherProcess;       // else by no one
        int age;                         // seconds since it was written
        const QString* refusal;          // with the data folder for %1; none: the window opens
    };
    const Row rows[] = {
        {"no lock", std::nullopt, false, 0, nullptr},
        {"a copy that runs in another process", LockOfThisComputer("{pid}", "saldivo"), true, 0, &secondCopy},
        {"a copy that has run for a day", LockOfThisComputer("{pid}", "saldivo"), true, 24 * 3600, &secondCopy},
        // Another copy has made the file and holds it, and writes its lines next.
        {"a copy writing its lines", "", true, 0, &secondCopy},
        // Another copy has made the file and is about to take its system
        // lock: on a network share that is a round trip.
        {"a lock file just made, not held yet", "", false, 0, &secondCopy},
        {"a lock cut short, written moments ago", "4711", false, 1, &secondCopy},
        {"a lock left empty by a copy that ended while making it", "", false, 60, nullptr},
        {"a lock left cut short long ago", "4711\nsaldivo\n", false, 3600, nullptr},
        // The id of a crashed copy that another program has now: the window
        // it would point to does not exist.
        {"a lock naming the first process of the system", LockOfThisComputer("1", ProgramOf(first)), false, 0, nullptr},
        {"a lock naming the process that started this test",
         LockOfThisComputer(std::to_string(parent), ProgramOf(parent)), false, 3600, nullptr},
        {"a lock of another computer", "4711\nsaldivo\nbuero-pc-2\n", false, 3600, &otherComputer},
        // A system lock over a share says nothing sure of another computer.
        {"a lock of another computer, held by no one this computer can see", "4711\nsaldivo\nbuero-pc-2\nid-2\nboot-2\n",
         false, 0, &otherComputer},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        const std::string lockFile = dir.File("BNWZW.LCK");
        std::optional<LockHoldingProcess> holder;
        if (row.lock && row.heldByAnotherProcess) {
            holder.emplace(lockFile, *row.lock);
            ASSERT_TRUE(holder->Holds());
        } else if (row.lock) {
            dir.Write("BNWZW.LCK", *row.lock);
        }
        if (row.lock)
            SetWrittenSecondsAgo(lockFile, row.age);
        const std::string before = row.lock ? dir.Read("BNWZW.LCK") : std::string();
        {
            FormDriver run(ArgumentsFor(dir));
            if (row.refusal) {
                QString message = *row.refusal;
                ExpectRefused(run, message.replace(U("%1"), Q(dir.Path())).replace(U("%2"), Q(ThisUserName())));
                EXPECT_EQ(dir.Read("BNWZW.LCK"), before) << "the lock stays as it was";
                EXPECT_EQ(dir.Listing(), "BNWZW.LCK STAMMD");
                continue;
            }
            ASSERT_FALSE(run.Form->StartupRefused());
            EXPECT_TRUE(run.Messages.Messages().empty());
            const std::string lock = dir.Read("BNWZW.LCK");
            EXPECT_EQ(lock.substr(0, lock.find('\n')), std::to_string(getpid())) << "the lock is this copy's";
            // Held by the system from the moment it was made: another copy
            // looking at it finds it held.
            const FoundLockFile look(lockFile);
            EXPECT_EQ(look.Found(), FoundLockFile::State::Held);
        }
        EXPECT_EQ(dir.Listing(), "STAMMD") << "the end of the window releases the lock";
    }
}

TEST(FolderLock, AStaleLockIsRemovedOnlyWhileItIsTheFileLookedAt)
{
    TempDir dir;
    const std::string lockFile = dir.File("BNWZW.LCK");
    dir.Write("BNWZW.LCK", "");
    SetWrittenSecondsAgo(lockFile, 60);
    FoundLockFile look(lockFile);
    ASSERT_EQ(look.Found(), FoundLockFile::State::Free);
    EXPECT_FALSE(look.JustMade());
    EXPECT_EQ(look.Content(), QByteArray());
    {
        // Looked at the same file at the same time, another copy finds it
        // held by this look.
        const FoundLockFile other(lockFile);
        EXPECT_EQ(other.Found(), FoundLockFile::State::Held);
    }
    // Meanwhile the file is replaced by one another copy has just made.
    ASSERT_EQ(unlink(lockFile.c_str()), 0);
    dir.Write("BNWZW.LCK", "neu");
    EXPECT_FALSE(look.Remove());
    EXPECT_EQ(dir.Read("BNWZW.LCK"), "neu");
}

TEST(FolderLock, AFolderWhosePathIsTooLongForTheSystemIsNamedAsSuch)
{
    // The master file's path fits into the system's 4096 bytes, that of the
    // lock file beside it does not.
    TempDir dir;
    const std::string folder = FolderOfPathLength(dir, 4088);
    Company().WriteTo(folder + "STAMMD");
    FormDriver run(QStringList{Q(folder + "STAMMD"), Q(LaunchToken())});
    // A message shows the first 500 characters of a value.
    const QString shown = Q(folder.substr(0, 500) + "...");
    ExpectRefused(run, U("Das Programm kann für den Ordner ") + shown +
                           U(" nicht geöffnet werden: Es kann dort seine Sperrdatei BNWZW.LCK nicht anlegen, die "
                             "verhindert, dass ein zweites Programm im selben Ordner Ihre Eingaben überschreibt. Der "
                             "Pfad ") +
                           shown +
                           U(" ist für das System zu lang. Legen Sie die Daten in einem Ordner mit kürzerem Pfad ab "
                             "(etwa mit kürzeren Ordnernamen) und versuchen Sie es erneut."));
    EXPECT_EQ(QDir(Q(folder)).entryList(QDir::Files), QStringList{U("STAMMD")});
}
