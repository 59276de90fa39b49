// What only the Linux program does to text files: file modes that keep a file
// from being written, named pipes, devices and links in a file's place, and
// errno as the reason of a write fault. Windows' own is in
// windows_platform_test.
#include "platform/core/NativePath.h"
#include "platform/core/FileSet.h"
#include "platform/core/LeftoverTemporaries.h"
#include "platform/core/TextFile.h"
#include "platform/core/posix/PosixFiles.h"
#include "support/TempDir.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void SetModeOf(const std::string& path, mode_t mode)
{
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

} // namespace

TEST(TextFile, ADeviceIsThereButNoFileToRead)
{
    EXPECT_FALSE(ReadTextFileHead("/dev/zero", 3).has_value()) << "a device never ends";
    EXPECT_TRUE(FileExists("/dev/null")) << "a device is, though reading it is refused";
}

TEST(TextFile, AReadOnlyFileInAWritableFolderIsNamedAsTheFault)
{
    // Root writes every file whatever its mode: the write runs in a child
    // process that has become an ordinary user.
    TempDir dir;
    dir.Write("BNWZW.TMP", "alt\r\n");
    SetModeOf(dir.File("BNWZW.TMP"), 0444);
    SetModeOf(dir.Path(), 0777);
    const auto writeAsUser = [&](const std::function<int()>& write) {
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(100);
            _exit(write());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(writeAsUser([&] { return static_cast<int>(WriteTextFile(dir.File("BNWZW.TMP"), {"neu"})); }),
              static_cast<int>(WriteFault::ReadOnlyFile));
    EXPECT_EQ(writeAsUser([&] {
                  const TextLines lines = {"neu"};
                  return static_cast<int>(WriteTextFileSet({{dir.File("BNWZW.TMP"), &lines}}).Fault);
              }),
              static_cast<int>(WriteFault::ReadOnlyFile));
    SetModeOf(dir.Path(), 0555);
    EXPECT_EQ(writeAsUser([&] { return static_cast<int>(WriteTextFile(dir.File("BNWZW.TMP"), {"neu"})); }),
              static_cast<int>(WriteFault::NoPermission))
        << "a read-only folder is named as the folder";
    SetModeOf(dir.Path(), 0700);
    EXPECT_EQ(dir.Read("BNWZW.TMP"), "alt\r\n");
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP");
}
TEST(TextFile, AReplacedFileKeepsTheModeOfTheOldOne)
{
    // The new file is a temporary renamed over the old one: it must take the
    // old mode, whatever the umask would give a new file, before the rename.
    const mode_t modes[] = {0600, 0640, 0666, 0700};
    for (const mode_t mode : modes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        dir.Write("BNWZW.TMP", "alt\r\n");
        dir.Write("BNW-212", "alt\r\n");
        SetModeOf(dir.File("BNWZW.TMP"), mode);
        SetModeOf(dir.File("BNW-212"), mode);
        ASSERT_EQ(WriteTextFile(dir.File("BNWZW.TMP"), {"neu"}), WriteFault::None);
        const TextLines lines = {"neu"};
        ASSERT_EQ(WriteTextFileSet({{dir.File("BNW-212"), &lines}}).Fault, WriteFault::None);
        for (const char* name : {"BNWZW.TMP", "BNW-212"}) {
            struct stat status {};
            ASSERT_EQ(stat(dir.File(name).c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, mode) << name;
            EXPECT_EQ(dir.Read(name), "neu\r\n") << name;
        }
    }
}
TEST(TextFile, APipeOfTheRecordsNameIsNeverOpenedAndKeepsTheSetFromBeingWritten)
{
    // Opened, a pipe waits for a program at its other end that never comes.
    // It is none of the program's: it stays, and the set cannot have its
    // record.
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("~saldivo-satz").c_str(), 0600), 0);
    const TextLines lines = {"neu"};
    const FileSetFault fault = WriteTextFileSet({{dir.File("A"), &lines}});
    EXPECT_EQ(fault.Fault, WriteFault::Other);
    EXPECT_EQ(fault.RecordInTheWay, SetRecordInTheWay::OtherEntry);
    EXPECT_FALSE(dir.Exists("A"));
    struct stat pipe {};
    ASSERT_EQ(lstat(dir.File("~saldivo-satz").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode)) << "the pipe is still there";
    EXPECT_EQ(FinishInterruptedFileSet(dir.Path(), {"A"}).RecordInTheWay, SetRecordInTheWay::OtherEntry);
}

// A link is none of the program's: neither a temporary that is one nor a
// record that is one is carried out, and what they lead to stays unchanged.
TEST(TextFile, ALinkAsTemporaryOrAsRecordReplacesNothing)
{
    const std::string tempA = "A.~saldivo-0123456789ab";
    const std::string tempB = "B.~saldivo-ba9876543210";
    const std::string record = "Saldivo ersetzt diese Dateien als Satz:\r\n7 " + tempA + "\r\n7 " + tempB + "\r\nEnde\r\n";
    struct Case {
        const char* what;
        const char* link;         // the name in the folder that is a link to `elsewhere`
        SetRecordInTheWay inTheWay;
        std::string listing;      // of the folder afterwards
    };
    const Case cases[] = {
        {"a temporary", "B.~saldivo-ba9876543210", SetRecordInTheWay::None,
         "A A.~saldivo-0123456789ab B B.~saldivo-ba9876543210 ~saldivo-satz"},
        {"the record", "~saldivo-satz", SetRecordInTheWay::OtherEntry, "A B ~saldivo-satz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TempDir elsewhere;
        dir.Write("A", "alt A");
        dir.Write("B", "alt B");
        dir.Write(tempA, "neu A\r\n");
        // Seven bytes, as the record says of B's new file.
        elsewhere.Write("ziel", std::string(c.link) == "~saldivo-satz" ? record : "fremd\r\n");
        if (std::string(c.link) != "~saldivo-satz") {
            dir.Write("~saldivo-satz", record);
        } else {
            dir.Write(tempB, "neu B\r\n");
        }
        ASSERT_EQ(symlink(elsewhere.File("ziel").c_str(), dir.File(c.link).c_str()), 0);

        const UnfinishedFileSet unfinished = FinishInterruptedFileSet(dir.Path(), {"A", "B"});
        EXPECT_EQ(unfinished.Fault, WriteFault::None);
        EXPECT_EQ(unfinished.RecordInTheWay, c.inTheWay);
        RemoveLeftoverTemporaries(dir.Path(), [](std::string_view name) { return name == "A" || name == "B"; });
        EXPECT_EQ(dir.Listing(), c.listing);
        EXPECT_EQ(dir.Read("A"), "alt A");
        EXPECT_EQ(dir.Read("B"), "alt B");
        struct stat link {};
        ASSERT_EQ(lstat(dir.File(c.link).c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link is still a link";
        EXPECT_EQ(elsewhere.Read("ziel"), std::string(c.link) == "~saldivo-satz" ? record : "fremd\r\n");
    }
}

TEST(TextFile, TheReasonOfAWriteFaultComesFromItsErrno)
{
    const struct {
        int Error;
        WriteFault Reason;
    } cases[] = {
        {ENOSPC, WriteFault::DiskFull},
        {EDQUOT, WriteFault::DiskFull},
        {EFBIG, WriteFault::DiskFull},       {EACCES, WriteFault::NoPermission},
        {EPERM, WriteFault::NoPermission},   {EISDIR, WriteFault::FolderInTheWay},
        {EROFS, WriteFault::ReadOnlyFileSystem}, {ENAMETOOLONG, WriteFault::PathTooLong},
        {ENOENT, WriteFault::Other},
        {EIO, WriteFault::Other},            {0, WriteFault::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        EXPECT_EQ(WriteFaultOfErrno(c.Error), c.Reason);
    }
}
