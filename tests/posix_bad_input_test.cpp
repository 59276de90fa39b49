// Bad input the Linux program meets: files without read permission, named
// pipes and devices in place of a file, and a lock of another user, told by
// the lock file's owner (chown) and held by another process (flock).
#include "support/BadInputSteps.h"
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/LinuxFileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// File modes, named pipes and /dev/zero are POSIX.
TEST(BadMasterData, AFileWithoutReadPermissionIsNamedAndTheProgramEnds)
{
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    SetMode(dir.File("STAMMD"), 0000);
    SetMode(dir.Path(), 0755); // the folder itself may be searched
    {
        OrdinaryUserFileAccess asUser;
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ExpectOutcome(run, U("Die Datei ") + Q(dir.File("STAMMD")) + U(" kann nicht gelesen werden."));
    }
    SetMode(dir.File("STAMMD"), 0644);
    EXPECT_EQ(ContentsOf(dir.Path()), (FolderContents{{"STAMMD", Company().Bytes()}}));
}

TEST(BadFiles, APipeOrDeviceInPlaceOfAFileIsNamedInsteadOfRead)
{
    // Reading a named pipe would wait for a writer for ever, /dev/zero would
    // never end: both end the start-up with the message naming them.
    for (const std::string pipe : {"STAMMD", "BNWZW.TMP"}) {
        SCOPED_TRACE(pipe);
        TempDir dir;
        if (pipe != "STAMMD")
            Company().WriteTo(dir.File("STAMMD"));
        ASSERT_EQ(mkfifo(dir.File(pipe).c_str(), 0644), 0);
        const FolderContents before = ContentsOf(dir.Path());
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ExpectOutcome(run, U("Die Datei ") + Q(dir.File(pipe)) + U(" kann nicht gelesen werden."));
        EXPECT_EQ(ContentsOf(dir.Path()), before);
    }
    FormDriver run(QStringList{U("/dev/zero"), Q(LaunchToken())});
    ExpectOutcome(run, U("Die Datei /dev/zero kann nicht gelesen werden."));
}
namespace {

std::string UserName(uid_t id)
{
    const passwd* entry = getpwuid(id);
    return entry ? entry->pw_name : std::to_string(id);
}

// A lock file as QLockFile writes it: process id, program, computer.
std::string LockOf(long long pid, const std::string& program, const std::string& computer)
{
    return std::to_string(pid) + "\n" + program + "\n" + computer + "\n";
}

QString HeldElsewhere(const std::string& dataDir, const std::string& computer, const std::string& user)
{
    return U("Das Programm ist für den Ordner ") + Q(dataDir) + U(" bereits geöffnet, auf dem Computer ") +
           Q(computer) + U(" vom Benutzer ") + Q(user) + U(". Das zeigt die Sperrdatei ") + Q(dataDir) +
           U("BNWZW.LCK.\n\nBeenden Sie das Programm dort, bevor Sie es hier aufrufen. Nur wenn sicher ist, dass dort "
             "kein Programm mehr läuft (etwa nach einem Absturz des Computers), löschen Sie die Datei BNWZW.LCK und "
             "rufen Sie das Programm erneut auf.");
}

} // namespace

TEST(BadDataFolder, ALeftLockOrTemporaryIsTakenOverClearedOrNamed)
{
    const std::string thisComputer = QSysInfo::machineHostName().toStdString();
    // The process that started this one is running: a lock naming it is held
    // by a live copy while another process holds its system lock, and left by
    // one that has ended (whose id that process has now) while no one does.
    const long long liveProcess = getppid();
    const std::string liveProgram =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(liveProcess))).fileName().toStdString();
    const std::string store = "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n";
    struct Row {
        const char* what;
        FolderContents before;  // the data folder besides STAMMD
        uid_t lockOwner;        // who the lock file belongs to
        QString message;        // with the data folder for %1; empty: the window opens
        FolderContents after;   // the data folder besides STAMMD, and besides the lock when the window opens
        bool held = false;      // the lock is held by another process, else it was left by one long gone
    };
    const uid_t me = geteuid();
    const uid_t other = 65534;
    const FolderContents leftovers = {
        {"BNWZW.TMP", store},
        {"BNWZW.TMP.~saldivo-0f1e2d3c4b5a", "07;87654321;4"}, // a save cut short
        {"BNV-212.~saldivo-9a8b7c6d5e4f", "halb"},            // an export file cut short
        {"BNW-1211.~saldivo-000000000000", "halb"},           // of another month
        {"BNWZW.ALT.~saldivo-abcdefabcdef", "halb"},          // a copy of the store file as read, cut short
    };
    // Only the program's own temporaries go: every name here differs in one
    // thing, and a clerk's own copies stay, named as a person names them.
    const FolderContents neighbours = {
        {"BNWZW.TMP.~saldivo-0f1e2d3c4b5", "11 Ziffern"},
        {"BNWZW.TMP.~saldivo-0f1e2d3c4b5a6", "13 Ziffern"},
        {"BNWZW.TMP.~saldivo-0F1E2D3C4B5A", "groß"},
        {"BNWZW.TMP.~saldivo-0f1e2d3c4b5g", "kein Hex"},
        {"BNWZW.TMP.saldivo-0f1e2d3c4b5a", "ohne Tilde"},
        {"BNX-212.~saldivo-9a8b7c6d5e4f", "andere Datei"},
        {"BNV-21.~saldivo-9a8b7c6d5e4f", "2 Ziffern"},
        {"Notiz.~saldivo-9a8b7c6d5e4f", "Notiz"},
        {"BNV-212.~saldivo-9a8b7c6d5e4f.pdf", "PDF"},
        {"BNWZW.TMP.~saldivo-aaaaaaaaaaaa", "<folder>"},
        {"BNWZW.TMP.Sicher", "eigene Sicherung"},
        {"BNWZW.ALT.Backup", "eigene Sicherung"},
        {"BNW-212.Kopie1", "eigene Kopie"},
        // Left by a version that named its temporaries with six letters: such
        // a name may as well be a clerk's, so it stays too.
        {"BNWZW.TMP.fRbROM", "alt"},
    };
    FolderContents withNeighbours = leftovers;
    withNeighbours.insert(neighbours.begin(), neighbours.end());
    FolderContents neighboursAndStore = neighbours;
    neighboursAndStore["BNWZW.TMP"] = store;

    std::vector<Row> rows = {
        {"an empty lock, left long ago", {{"BNWZW.LCK", ""}}, me, {}, {}},
        {"a garbled lock, left long ago", {{"BNWZW.LCK", "\x01\xFF kaputt"}}, me, {}, {}},
        {"a lock cut short after the process id, left long ago", {{"BNWZW.LCK", "4711"}}, me, {}, {}},
        {"a lock of another computer",
         {{"BNWZW.LCK", LockOf(4711, "saldivo", "buero-pc-2")}, {"BNWZW.TMP.~saldivo-0f1e2d3c4b5a", "x"}}, me,
         HeldElsewhere("%1", "buero-pc-2", UserName(me)),
         {{"BNWZW.LCK", LockOf(4711, "saldivo", "buero-pc-2")}, {"BNWZW.TMP.~saldivo-0f1e2d3c4b5a", "x"}}},
        {"leftover temporaries", withNeighbours, me, {}, neighboursAndStore},
    };
    if (me == 0) {
        // A live copy on this computer, of another user.
        const std::string lock = LockOf(liveProcess, liveProgram, thisComputer);
        rows.push_back({"a lock of another user on this computer", {{"BNWZW.LCK", lock}}, other,
                        HeldElsewhere("%1", thisComputer, UserName(other)), {{"BNWZW.LCK", lock}}, true});
        // Its copy has ended, and another program has its id now.
        rows.push_back({"a lock another user's copy on this computer left", {{"BNWZW.LCK", lock}}, other, {}, {}});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        std::optional<LockHoldingProcess> holder;
        for (const auto& [name, bytes] : row.before) {
            if (bytes == "<folder>") {
                ASSERT_TRUE(QDir().mkdir(Q(dir.File(name))));
            } else if (name == "BNWZW.LCK" && row.held) {
                holder.emplace(dir.File(name), bytes);
                ASSERT_TRUE(holder->Holds());
            } else {
                dir.Write(name, bytes);
                if (name == "BNWZW.LCK")
                    SetWrittenSecondsAgo(dir.File(name), 3600);
            }
        }
        if (row.before.count("BNWZW.LCK") == 1 && row.lockOwner != me) {
            ASSERT_EQ(chown(dir.File("BNWZW.LCK").c_str(), row.lockOwner, row.lockOwner), 0);
        }
        FolderContents after = row.after;
        after["STAMMD"] = Company().Bytes();
        {
            FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
            QString message = row.message;
            ExpectOutcome(run, message.replace(U("%1"), Q(dir.Path())));
            if (row.message.isEmpty()) {
                EXPECT_EQ(ContentsBesideLock(dir.Path()), after);
                EXPECT_EQ(dir.Read("BNWZW.LCK").substr(0, std::to_string(getpid()).size() + 1),
                          std::to_string(getpid()) + "\n")
                    << "the lock is this copy's now";
            } else {
                EXPECT_EQ(ContentsOf(dir.Path()), after);
            }
        }
    }
}
