// The Linux program's command line: its arguments are bytes from argv, and Qt
// sees none of them. (Windows reads the wide command line.)
#include "platform/ui/CommandLine.h"
#include "support/Recorders.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(CommandLine, QtGetsOnlyTheProgramNameAndStartUpEveryArgumentAsGiven)
{
    struct Case {
        std::vector<std::string> Argv;
        QStringList Arguments;
    };
    const Case cases[] = {
        {{"saldivo", "-reverse", "/daten/STAMMD", "K4ss1"}, {"-reverse", "/daten/STAMMD", "K4ss1"}},
        {{"saldivo", "-style", "x", "/daten/STAMMD", "K4ss1"}, {"-style", "x", "/daten/STAMMD", "K4ss1"}},
        {{"saldivo", "/daten/STAMMD", "K4ss1", "-platform", "offscreen"},
         {"/daten/STAMMD", "K4ss1", "-platform", "offscreen"}},
        {{"saldivo", "/daten/Łódź/STAMMD", ""}, {U("/daten/Łódź/STAMMD"), ""}},
        {{"saldivo"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = c.Argv;
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        CommandLine commandLine(static_cast<int>(storage.size()), argv.data());
        EXPECT_EQ(commandLine.Arguments(), c.Arguments);
        EXPECT_EQ(commandLine.QtArgc(), 1);
        EXPECT_STREQ(commandLine.QtArgv()[0], "saldivo");
        EXPECT_EQ(commandLine.QtArgv()[1], nullptr);
    }
}
