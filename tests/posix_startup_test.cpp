// Program start on Linux, where file names are bytes: a master data file or
// a folder named in bytes that are no UTF-8 is found, shown and written
// into. (Windows names are UTF-16: windows_platform_test.)
#include "support/FormDriver.h"
#include "support/StartupSteps.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"
#include "platform/ui/CommandLine.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes SmallCompany's master data to the path, named in bytes, and gives
// the launch arguments for it as the command line hands them over.
QStringList SmallCompanyStartedAs(const std::string& masterFile)
{
    {
        std::ofstream master(masterFile, std::ios::binary);
        master << SmallCompany().Bytes();
    }
    std::string program = "saldivo", token = LaunchToken();
    char* argv[] = {program.data(), const_cast<char*>(masterFile.c_str()), token.data(), nullptr};
    return CommandLine(3, argv).Arguments();
}

} // namespace

TEST(Startup, AMasterFileNamedInBytesThatAreNoUtf8IsFoundAndItsFolderWrittenInto)
{
    // "BÄCKER" in Latin-1: the byte 0xC4 is no UTF-8. Six bytes, six characters.
    TempDir dir;
    const std::string masterFile = dir.Path() + "B\xC4" "CKER";
    FormDriver run(SmallCompanyStartedAs(masterFile));
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(run.Form->MasterFile, masterFile);
    EXPECT_EQ(run.Form->DataDir, dir.Path());
    EXPECT_EQ(ControlsOf(*run.Form).Label2->text(), U("Bäckerei Müller"));
    EXPECT_EQ(ControlsOf(*run.Form).Label4->text(), U("Stammdatendatei ") + Q(dir.Path()) + U("B?CKER"));

    StoreFund07(run);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(dir.Read("BNWZW.TMP"), "07;87654321;;;;;;;;;;;;;;;;;;;\r\n\r\n");
    // Qt's removal of the test folder would not find the file by its name.
    EXPECT_EQ(unlink(masterFile.c_str()), 0);
}

TEST(Startup, AFolderNamedInBytesThatAreNoUtf8OpensAndIsWrittenInto)
{
    // "Müller" in Latin-1, as an old share names it: the byte 0xFC is no UTF-8.
    TempDir dir;
    const std::string folder = dir.Path() + "M\xFCller";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string masterFile = folder + "/STAMMD";
    FormDriver run(SmallCompanyStartedAs(masterFile));
    const FormControls& controls = ControlsOf(*run.Form);
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(run.Form->MasterFile, masterFile);
    EXPECT_EQ(run.Form->DataDir, folder + "/");
    EXPECT_EQ(controls.Label4->text(), U("Stammdatendatei ") + Q(dir.Path()) + U("M?ller/STAMMD"));

    StoreFund07(run);
    PrintDialogRecorder printDialog;
    run.Click(controls.Button2);
    EXPECT_TRUE(run.Messages.Messages().empty());
    const auto bytesOf = [&](const std::string& name) {
        std::ifstream file(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(bytesOf("BNWZW.TMP"), "07;87654321;;;;;;;;;;;;;;;;;;;\r\n\r\n");
    EXPECT_EQ(bytesOf("BNW-212").size(), 702u + 2u) << "one record of the long layout";
    // Qt reaches the folder through the program's own handle of it.
    EXPECT_EQ(NativePath(Q(printDialog.Proposed())), folder + "/Vortraege-02-2012.pdf");
    EXPECT_FALSE(QFileInfo::exists(Q(dir.Path()) + U("M\uFFFDller"))) << "no folder of the lossy name";

    // A message shows the byte, which is no letter, as "?".
    ASSERT_EQ(unlink((folder + "/BNWZW.TMP").c_str()), 0);
    ASSERT_EQ(mkdir((folder + "/BNWZW.TMP").c_str(), 0755), 0);
    run.Click(controls.EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              U("Die Datei ") + Q(dir.Path()) + U("M?ller/BNWZW.TMP kann nicht geschrieben werden. An ihrer Stelle steht "
                                                 "ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder "
                                                 "verschieben Sie ihn und versuchen Sie es erneut."));
}
