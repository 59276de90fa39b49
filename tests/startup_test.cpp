// Program start through the real window: the launch check, the refusals with
// their exact texts, and the state of the window after a successful start.
#include "support/FormDriver.h"

#include "platform/AnsiText.h"

#include <QDir>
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
void ExpectRefused(FormDriver& run, const QString& message, const TempDir& dataDir, const std::string& listingBefore)
{
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, message);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
    EXPECT_EQ(dataDir.Listing(), listingBefore);
}

void ExpectRefused(FormDriver& run, const QString& message, const std::string& listingBefore)
{
    ExpectRefused(run, message, run.Dir, listingBefore);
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

TEST(LaunchCheck, DamagedMasterFileIsRefused)
{
    TempDir dir;
    const std::string path = dir.File("STAMMD");
    const MasterDataBuilder company = SmallCompany();
    const std::string full = company.Bytes();
    const QString token = Q(LaunchToken());
    const QString damaged = U("Unzulässiger Aufruf! Die Datei ") + Q(path) + U(" ist eventuell beschädigt.");

    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"1250 lines, the last without line end", full.substr(0, full.size() - 2), false},
        {"an empty line at the end makes 1251", full + "\r\n", true},
        {"1249 lines", full.substr(0, full.rfind("\r\n", full.size() - 3) + 2), true},
        {"empty file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, c.bytes);
        FormDriver run(QStringList{Q(path), token});
        if (c.refused)
            ExpectRefused(run, damaged, dir, "STAMMD");
        else
            EXPECT_FALSE(run.Form->StartupRefused());
    }
}

TEST(LaunchCheck, IncompleteBetriebsnummerEndsTheProgram)
{
    MasterDataBuilder m = SmallCompany();
    m.Fund(4, "09", "IKK", "Innungskrankenkasse", "1234567");
    FormDriver run(m);
    ExpectRefused(run,
                  U("Die Betriebsnr. der Krankenkasse IKK in Stammdaten/Krankenkassendaten fehlt oder ist "
                    "unvollständig!\n\nTragen Sie diese erst korrekt ein."),
                  "STAMMD");
}

TEST(LaunchCheck, UnreadableFilesEndTheProgramWithAMessageNamingThem)
{
    {
        TempDir dir;
        QDir(Q(dir.Path())).mkdir(QStringLiteral("STAMMD")); // a folder of the master file's name
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ExpectRefused(run, U("Die Datei ") + Q(dir.File("STAMMD")) + U(" kann nicht gelesen werden."), dir, "STAMMD");
    }
    {
        // A store file that cannot be read must not be overwritten by the
        // empty store of this run at the next save: the program ends instead.
        TempDir dir;
        SmallCompany().WriteTo(dir.File("STAMMD"));
        QDir(Q(dir.Path())).mkdir(QStringLiteral("BNWZW.TMP"));
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ExpectRefused(run, U("Die Datei ") + Q(dir.File("BNWZW.TMP")) + U(" kann nicht gelesen werden."), dir,
                      "BNWZW.TMP STAMMD");
    }
}

TEST(Startup, ShowsCompanyFundsAndAnEmptyStoreLinePerFund)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    EXPECT_EQ(form.Label1->text(), U("Abrechnungsmonat 03/2012"));
    EXPECT_EQ(form.Label2->text(), U("Bäckerei Müller"));
    EXPECT_EQ(form.Label3->text(), U("Betriebsnummer 47110815"));
    EXPECT_EQ(form.Label4->text(), U("Stammdatendatei ") + Q(run.MasterFile()));
    EXPECT_EQ(form.Memo2->toPlainText(),
              U("07 / 87654321 / BKK-A Betriebskrankenkasse A\n05 / 98000006 / MINIJOB Minijob-Zentrale"));
    EXPECT_EQ(form.Memo3->toPlainText(), U("\n"));
    EXPECT_EQ(form.Memo3->blockCount(), 2);
    EXPECT_EQ(form.DataDir, run.Dir.Path());
    EXPECT_EQ(form.PrevPeriod, "022012");
    EXPECT_EQ(form.PrevMonthYear, "212");
    EXPECT_EQ(form.windowTitle(),
              U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim Wechsel zu "
                "Kassiro (Stand: 31.07.2011)"));
    EXPECT_EQ(run.Dir.Listing(), "STAMMD") << "start-up writes nothing";
}

TEST(Startup, AllAmountFieldsStartDisabledAndSilver)
{
    FormDriver run(SmallCompany());
    for (QLineEdit* field : run.Form->AmountFields()) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(FieldColor(field), QColor(192, 192, 192));
    }
    EXPECT_FALSE(run.Form->Button1->isEnabled());
    EXPECT_TRUE(run.Form->Button2->isEnabled());
    EXPECT_TRUE(run.Form->EndeButton->isEnabled());

    // Enabling again keeps the silver: the fund masks give the colours.
    SetAmountEditsEnabled(*run.Form, true);
    for (QLineEdit* field : run.Form->AmountFields()) {
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(FieldColor(field), QColor(192, 192, 192));
    }
}

TEST(Startup, EndeClosesTheWindowWithoutWritingAnything)
{
    FormDriver run(SmallCompany());
    ASSERT_TRUE(run.Form->isVisible());
    run.Click(run.Form->Button4);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
    EXPECT_EQ(run.Dir.Listing(), "STAMMD");
    EXPECT_TRUE(run.Messages.Messages().empty());
}

TEST(Startup, WindowAsksForTheActivationItself)
{
    // Without the activation no focus event flows, and leaving a field would
    // not select a fund or test an amount: a desktop without a window manager
    // (a virtual screen driven by a script) never activates a window on its own.
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    MessageRecorder messages;
    TForm1 form({Q(dir.File("STAMMD")), Q(LaunchToken())});
    form.show();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &form; }));
    EXPECT_EQ(QApplication::focusWidget(), form.Edit50);
    QTest::keyClicks(form.Edit50, QStringLiteral("05"));
    QTest::keyClick(form.Edit50, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit4) << "the Minijob-Zentrale starts at line 6000";
    EXPECT_FALSE(form.Edit1->isEnabled());
}
