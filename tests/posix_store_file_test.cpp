// The store file BNWZW.TMP on Linux: a save cut short by the file-size limit
// (a disk that fills up in the middle of a write, for root as for anyone),
// what is kept when adding to it fails, and the limit's signal that would
// otherwise end the program.
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/KeptLines.h"
#include "support/LinuxFileFaults.h"
#include "support/TextPieces.h"
#include "support/WriteFaultTexts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kLine07 = "07;87654321;1;;;;;;;;;;;;;;;1;;;";

// Clicks the button while no file may grow beyond `bytes`: a disk that fills
// up in the middle of a write.
void ClickWithFilesLimitedTo(FormDriver& run, QWidget* button, rlim_t bytes)
{
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    run.Click(button);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}

} // namespace

TEST(StoreFile, WhatIsKeptIsNeverCutShortOrLostWhenAddingToItFails)
{
    // The store file with a long line no fund takes: adding it needs more
    // than the size limit leaves.
    const std::string before = kLine07 + "\r\n99;" + std::string(300, '9') + ";\r\n";
    const std::string earlier = "=== BNWZW.TMP, gelesen beim Start am 03.12.2026 um 08:15:00 Uhr ===\r\n" +
                                Repeat("98;2;\r\n", 500);
    const QString unchanged = U(" Die Datei ") + QString::fromStdString("%1") +
                              U(" bleibt deshalb unverändert, damit keine ihrer Zeilen verloren geht.");
    FormDriver run(SmallCompany(), before);
    const FormControls& controls = ControlsOf(*run.Form);
    run.Dir.Write("BNWZW.ALT", earlier);
    run.Messages.Clear();

    // Unreadable: what it holds cannot be carried over, so it is not replaced.
    SetMode(run.Dir.File("BNWZW.ALT"), 0000);
    SetMode(run.Dir.Path(), 0755); // the folder itself may be searched
    {
        OrdinaryUserFileAccess asUser;
        run.Click(controls.EndeButton);
    }
    SetMode(run.Dir.File("BNWZW.ALT"), 0644);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              QString::fromStdString("Die Datei " + run.Dir.File("BNWZW.ALT") + " kann nicht gelesen werden.") +
                  unchanged.arg(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
    EXPECT_EQ(run.Dir.Read("BNWZW.ALT"), earlier);
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), before);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");

    // The disk takes the old lines again but not all of the new ones: the
    // write stops half way.
    run.Messages.Clear();
    ClickWithFilesLimitedTo(run, controls.EndeButton, earlier.size() + 200);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(run.Dir.File("BNWZW.ALT"), kDiskFullAdvice) +
                                                   unchanged.arg(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
    EXPECT_EQ(run.Dir.Read("BNWZW.ALT"), earlier);
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), before);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD") << "no half file is left";

    // With room again, the lines are added once.
    run.Messages.Clear();
    run.Click(controls.EndeButton);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(WithTimesLeftOpen(run.Dir.Read("BNWZW.ALT")),
              kKeptHeading + Repeat("98;2;\r\n", 500) + "\r\n" + kKeptHeading + before);
}

TEST(StoreFile, ASaveCutShortByAFullDiskNamesTheFileAndLeavesTheOldOne)
{
    // The disk takes no more than 10 bytes of a new file (a full disk; this
    // stops root as well as anyone).
    const std::string old = "05;98000006;;;;1;;;;;;;;;;;;1;;;\r\n";
    FormDriver run(SmallCompany(), old);
    const FormControls& controls = ControlsOf(*run.Form);
    SelectFund(run, "07");
    run.Click(controls.Button1);
    ASSERT_EQ(MemoLines(controls.Memo3)[0], "07;87654321;;;;;;;;;;;;;;;;;;;");

    ClickWithFilesLimitedTo(run, controls.EndeButton, 10);

    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    // A file past the size limit is told as a full disk.
    EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(run.Dir.File("BNWZW.TMP"), kDiskFullAdvice));
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), old);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD");
}

TEST(StoreFile, AFolderWhosePathIsTooLongForTheSavesTemporaryIsNamedAsSuch)
{
    // The lock file's path fits into the system's 4096 bytes, that of the
    // temporary the store file is written to first does not.
    TempDir dir;
    const std::string folder = FolderOfPathLength(dir, 4080);
    SmallCompany().WriteTo(folder + "STAMMD");
    FormDriver run(QStringList{QString::fromStdString(folder + "STAMMD"), QString::fromStdString(LaunchToken())});
    ASSERT_FALSE(run.Form->StartupRefused());
    SelectFund(run, "07");
    run.Click(ControlsOf(*run.Form).Button1);
    run.Click(ControlsOf(*run.Form).EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    // A message shows the first 500 characters of a value.
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              QString::fromStdString("Die Datei " + folder.substr(0, 500) + "... kann nicht geschrieben werden. ") +
                  U("Der Pfad des Ordners ist für das System zu lang. Legen Sie die Daten in einem Ordner mit kürzerem "
                    "Pfad ab (etwa mit kürzeren Ordnernamen) und versuchen Sie es erneut."));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "BNWZW.TMP")));
}

namespace {

// The child of the file-size test finds its folder here.
constexpr const char* kChildFolderVariable = "SALDIVO_FILE_SIZE_LIMIT_FOLDER";
const std::string kOldStore = "05;98000006;;;;1;;;;;;;;;;;;1;;;\r\n";

} // namespace

TEST(StoreFile, ASaveBeyondTheFileSizeLimitFailsWithItsMessageInsteadOfKillingTheProgram)
{
    // This test program is started anew as a child, with the signal back at
    // its default, so that only the program's own start can ignore it; the
    // child (FileSizeLimitChild below) lowers the limit and saves.
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", kOldStore);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.push_back(std::string(kChildFolderVariable) + "=" + dir.Path());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=FileSizeLimitChild.*";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only what is safe between fork and exec.
        signal(SIGXFSZ, SIG_DFL);
        execve(self, argv, envp.data());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not end with the message naming the store file";
    EXPECT_EQ(dir.Read("BNWZW.TMP"), kOldStore);
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP STAMMD");
}

TEST(FileSizeLimitChild, SavingBeyondTheLimitShowsTheWriteMessage)
{
    const char* folder = std::getenv(kChildFolderVariable);
    if (!folder)
        GTEST_SKIP() << "the child of StoreFile.ASaveBeyondTheFileSizeLimit..., run by it alone";
    const std::string path = folder;
    FormDriver run(QStringList{QString::fromStdString(path + "STAMMD"), QString::fromStdString(LaunchToken())});
    SelectFund(run, "07");
    run.Click(ControlsOf(*run.Form).Button1);
    rlimit small{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &small), 0);
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    run.Click(ControlsOf(*run.Form).EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    // Over the size limit the file can take no more: to the clerk the disk is full.
    EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(path + "BNWZW.TMP", kDiskFullAdvice));
}
