// The program killed while a save adds the store file to BNWZW.ALT: the next
// start cuts the torn addition off, BNWZW.TMP still holds every line, and the
// next save adds it once, whole.
#include "platform/core/FileCopy.h"
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/KeptLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The child finds its folder and the seam's question to die at here.
constexpr const char* kFolderVariable = "SALDIVO_KILLED_ADDITION_FOLDER";
constexpr const char* kQuestionVariable = "SALDIVO_KILLED_ADDITION_QUESTION";

const std::string kLine07 = "07;87654321;1;;;;;;;;;;;;;;;1;;;";

// Starts this test program anew with the child's test alone; the status it ended with.
int RunKilledSave(const std::string& folder, int question)
{
    // The killed child cannot remove the temporary folders it made (Qt's
    // among them): they go into one of this test's, removed with it.
    const TempDir childTemporaries;
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).substr(0, 7) != "TMPDIR=")
            environment.emplace_back(*variable);
    }
    environment.push_back("TMPDIR=" + childTemporaries.Path());
    environment.push_back(std::string(kFolderVariable) + "=" + folder);
    environment.push_back(std::string(kQuestionVariable) + "=" + std::to_string(question));
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=KilledAdditionChild.*";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        // Only what is safe between fork and exec.
        execve(self, argv, envp.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

} // namespace

TEST(KeptStoreFile, AnAdditionTornByAKillIsCutOffAtTheNextStartAndAddedWholeByTheNextSave)
{
    const std::string earlier = "=== BNWZW.TMP, gelesen beim Start am 03.12.2026 um 08:15:00 Uhr ===\r\n98;2;\r\n";
    // Line 2 belongs to no fund: the save adds the file to BNWZW.ALT first.
    const std::string before = kLine07 + "\r\n99;12345678;;;\r\n";
    struct Case {
        const char* name;
        int question;      // the seam's question at which the program is killed
        std::size_t added; // bytes of the addition in BNWZW.ALT then
    };
    // The addition: the empty line (2 bytes), the heading (69), the store file (50).
    const Case cases[] = {
        {"its record on the disk, nothing added", 1, 0},
        {"the empty line and the heading added", 2, 71},
        {"the store file's lines added", 3, 71 + 50},
        {"all on the disk, the record not yet removed", 4, 71 + 50},
    };
    ASSERT_EQ(before.size(), 50u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SmallCompany().WriteTo(dir.File("STAMMD"));
        dir.Write("BNWZW.TMP", before);
        dir.Write("BNWZW.ALT", earlier);

        const int status = RunKilledSave(dir.Path(), c.question);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const std::string torn = dir.Read("BNWZW.ALT");
        ASSERT_EQ(torn.size(), earlier.size() + c.added);
        EXPECT_EQ(torn.substr(0, earlier.size()), earlier);
        EXPECT_EQ(dir.Read("BNWZW.TMP"), before) << "the save stops before the store file until the addition is whole";
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.ALT.~saldivo-zusatz BNWZW.LCK BNWZW.TMP STAMMD");

        FormDriver run(QStringList{QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())});
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_EQ(dir.Read("BNWZW.ALT"), earlier) << "cut back to the last whole addition";
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");
        ASSERT_EQ(run.Messages.Messages().size(), 1u) << "the notice on the line of no fund";

        run.Click(ControlsOf(*run.Form).EndeButton);
        EXPECT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(WithTimesLeftOpen(dir.Read("BNWZW.ALT")), WithTimesLeftOpen(earlier) + "\r\n" + kKeptHeading + before);
        EXPECT_EQ(dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n");
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");
    }
}

TEST(FileAppend, AnAdditionThatFillsTheDiskIsCutBackAndNamesTheFullDisk)
{
    TempDir dir;
    SmallFileSystem disk(dir.Path());
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    // 2,000 lines "99;nnnnn;\r\n" of 11 bytes: more than five pages of 4 KiB.
    std::string store;
    for (int n = 10000; n < 12000; ++n)
        store += "99;" + std::to_string(n) + ";\r\n";
    dir.Write("BNWZW.TMP", store);
    dir.Write("BNWZW.ALT", "98;2;\r\n");
    // Room for the record and one page more: the addition stops in its second page.
    ASSERT_TRUE(disk.LeaveFreePages(2));
    const FileCopy added = AppendFileSafely(
        dir.File("BNWZW.TMP"), dir.File("BNWZW.ALT"),
        {"=== BNWZW.TMP, gelesen beim Start am 17.12.2026 um 09:05:30 Uhr ==="});
    EXPECT_EQ(added.Result, CopyResult::WriteFailed);
    EXPECT_EQ(added.Fault, WriteFault::DiskFull);
    EXPECT_EQ(dir.Read("BNWZW.ALT"), "98;2;\r\n") << "cut back to what it held";
    EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.TMP") << "no record is left";
}

TEST(KilledAdditionChild, TheSaveIsKilledDuringTheAddition)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* question = std::getenv(kQuestionVariable);
    if (!folder || !question)
        GTEST_SKIP() << "the child of KeptStoreFile.AnAdditionTornByAKill..., run by it alone";
    const std::string path = folder;
    FormDriver run(QStringList{QString::fromStdString(path + "STAMMD"), QString::fromStdString(LaunchToken())});
    SetAdditionInterruption([asked = 0, at = std::atoi(question)](long long) mutable {
        if (++asked == at)
            std::raise(SIGKILL);
        return false;
    });
    run.Click(ControlsOf(*run.Form).EndeButton);
    ADD_FAILURE() << "the save ended without reaching question " << question;
}
