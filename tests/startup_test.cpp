// Program start through the real window: the launch check, the refusals with
// their exact texts, and the state of the window after a successful start.
#include "support/FormDriver.h"

#include "platform/AnsiText.h"

#include <gtest/gtest.h>

namespace {

const QString kCaption = U("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");
const QString kTokenRefusal = U("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro heraus aufrufbar.");

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A refused start shows exactly one message with the standard caption, closes
// the window and writes nothing into the data folder.
void ExpectRefused(FormDriver& run, const QString& message, const std::string& listingBefore)
{
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, message);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
    EXPECT_EQ(run.Dir.Listing(), listingBefore);
}

MasterDataBuilder SmallCompany()
{
    MasterDataBuilder m;
    m.BillingMonth = "0312";
    m.CompanyName = Ansi("Bäckerei Müller");
    m.CompanyNumber = "47110815";
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(2, "05", "MINIJOB", "Minijob-Zentrale", "98000006");
    return m;
}

} // namespace

TEST(LaunchCheck, WrongOrMissingTokenIsRefusedWithOneMessage)
{
    const std::string token = LaunchToken();
    std::string upper = token, lower = token;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(upper, lower);
    const QStringList cases[] = {
        {},                                       // no arguments at all
        {U("STAMMD")},                            // no token
        {U("STAMMD"), Q(upper == token ? lower : upper)}, // differs in case
        {U("STAMMD"), Q(token + " ")},            // trailing blank
        {U("STAMMD"), Q(token.substr(0, 4))},     // too short
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        FormDriver run(arguments);
        ExpectRefused(run, kTokenRefusal, "");
    }
}

TEST(LaunchCheck, MissingMasterFileIsQuotedAsPassed)
{
    const QString token = Q(LaunchToken());
    {
        FormDriver run(QStringList{U("/kein/Ordner/STAMMD"), token});
        ExpectRefused(run, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten /kein/Ordner/STAMMD ist nicht vorhanden."), "");
    }
    {
        FormDriver run(QStringList{U(""), token});
        ExpectRefused(run, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten  ist nicht vorhanden."), "");
    }
}

TEST(Startup, WindowOpensWithNoFundSelectedAndFocusInRunningNumber)
{
    FormDriver run(SmallCompany());
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(run.FocusedName(), "Edit50");
    run.Key(Qt::Key_Tab);
    EXPECT_EQ(run.FocusedName(), "Edit50") << "every amount field is disabled, so Tab finds no other stop";
}
