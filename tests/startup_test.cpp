// Program start through the real window: the launch check, the refusals with
// their exact texts, and the state of the window after a successful start.
#include "support/FormDriver.h"
#include "support/StartupSteps.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/PrintDialog.h"
#include "platform/core/TextLineSplitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <fstream>

namespace {

const QString kTokenRefusal = U("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro heraus aufrufbar.");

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

TEST(LaunchCheck, AMasterDataLineTooLongToBeAValueIsRefusedAsDamage)
{
    TempDir dir;
    const std::string path = dir.File("STAMMD");
    const QString damaged = U("Unzulässiger Aufruf! Die Datei ") + Q(path) + U(" ist eventuell beschädigt.");
    struct Case {
        const char* what;
        std::size_t index; // of the line replaced
        std::string line;
        bool refused;
    };
    const Case cases[] = {
        {"a company name of 1025 characters", 12, std::string(1025, 'F'), true},
        {"a company name of a megabyte", 12, std::string(1 << 20, 'F'), true},
        {"a fund's name of a megabyte", 252, std::string(1 << 20, 'K'), true},
        {"a line no value is taken from", 13, std::string(1 << 20, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLines lines = SmallCompany().Lines();
        lines.at(c.index) = c.line;
        WriteFileBytes(path, JoinTextLines(lines));
        FormDriver run(QStringList{Q(path), Q(LaunchToken())});
        if (c.refused) {
            ExpectRefused(run, damaged, dir, "STAMMD");
        } else {
            ASSERT_FALSE(run.Form->StartupRefused());
            EXPECT_EQ(ControlsOf(*run.Form).Label2->text(), U("Bäckerei Müller"));
            EXPECT_EQ(run.Form->FundList.size(), 2u);
        }
    }
}

TEST(LaunchCheck, IncompleteBetriebsnummerEndsTheProgram)
{
    // A ";" in the number would shift every field of the fund's store line.
    for (const char* number : {"1234567", "8765;321"}) {
        SCOPED_TRACE(number);
        MasterDataBuilder m = SmallCompany();
        m.Fund(4, "09", "IKK", "Innungskrankenkasse", number);
        FormDriver run(m);
        ExpectRefused(run,
                      U("Die Betriebsnr. der Krankenkasse IKK in Stammdaten/Krankenkassendaten fehlt oder ist "
                        "unvollständig!\n\nTragen Sie diese erst korrekt ein."),
                      "STAMMD");
    }
}

TEST(LaunchCheck, BillingMonthIsTestedWhenThePeriodValuesAreDerived)
{
    const QString companyMessage = U("Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist "
                                     "unvollständig!\n\nTragen Sie diese erst korrekt ein.");
    struct Row {
        const char* line1;
        const char* companyNumber;
        enum { Opens, Damaged, CompanyNumber } outcome;
    };
    const Row rows[] = {
        {"0612", "47110815", Row::Opens},   {"612", "47110815", Row::Opens},
        {"0612 ", "47110815", Row::Opens},  {"06120", "47110815", Row::Opens},
        {"0012", "47110815", Row::Damaged}, {"1312", "47110815", Row::Damaged},
        {"ab12", "47110815", Row::Damaged}, {"0100", "47110815", Row::Damaged},
        // Both wrong: the Betriebsnummer is tested first.
        {"1312", "4711081", Row::CompanyNumber},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("line 1 '") + row.line1 + "', company " + row.companyNumber);
        MasterDataBuilder m = SmallCompany();
        m.BillingMonth = row.line1;
        m.CompanyNumber = row.companyNumber;
        FormDriver run(m);
        if (row.outcome == Row::Opens) {
            ASSERT_FALSE(run.Form->StartupRefused());
            EXPECT_TRUE(run.Messages.Messages().empty());
            EXPECT_EQ(ControlsOf(*run.Form).Label1->text(), U("Abrechnungsmonat 06/2012"));
            EXPECT_EQ(run.Form->BillingMonth, "0612");
            EXPECT_EQ(run.Form->PrevPeriod, "052012");
            EXPECT_EQ(run.Form->PrevMonthYear, "512");
        } else if (row.outcome == Row::Damaged) {
            // Refused after the lock was taken and the store read: nothing stays behind.
            ExpectRefused(run, U("Unzulässiger Aufruf! Die Datei ") + Q(run.MasterFile()) + U(" ist eventuell beschädigt."),
                          "STAMMD");
        } else {
            ExpectRefused(run, companyMessage, "STAMMD");
        }
    }
}

TEST(LaunchCheck, UnreadableFilesEndTheProgramWithAMessageNamingThem)
{
    {
        // A folder of the master file's name is no file: it is not there.
        TempDir dir;
        QDir(Q(dir.Path())).mkdir(QStringLiteral("STAMMD"));
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ExpectRefused(run,
                      U("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") + Q(dir.File("STAMMD")) +
                          U(" ist nicht vorhanden."),
                      dir, "STAMMD");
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
    const FormControls& controls = ControlsOf(form);
    EXPECT_EQ(controls.Label1->text(), U("Abrechnungsmonat 03/2012"));
    EXPECT_EQ(controls.Label2->text(), U("Bäckerei Müller"));
    EXPECT_EQ(controls.Label3->text(), U("Betriebsnummer 47110815"));
    EXPECT_EQ(controls.Label4->text(), U("Stammdatendatei ") + Q(run.MasterFile()));
    EXPECT_EQ(controls.Memo2->toPlainText(),
              U("07 / 87654321 / BKK-A Betriebskrankenkasse A\n05 / 98000006 / MINIJOB Minijob-Zentrale"));
    EXPECT_EQ(controls.Memo3->toPlainText(), U("\n"));
    EXPECT_EQ(controls.Memo3->blockCount(), 2);
    EXPECT_EQ(form.DataDir, run.Dir.Path());
    EXPECT_EQ(form.PrevPeriod, "022012");
    EXPECT_EQ(form.PrevMonthYear, "212");
    EXPECT_EQ(form.windowTitle(),
              U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim Wechsel zu "
                "Kassiro (Stand: 31.07.2011)"));
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK STAMMD") << "start-up writes nothing but the open window's lock";
}

TEST(Startup, AllAmountFieldsStartDisabledAndSilver)
{
    FormDriver run(SmallCompany());
    const FormControls& controls = ControlsOf(*run.Form);
    for (QLineEdit* field : controls.AmountFields()) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(FieldColor(field), QColor(192, 192, 192));
    }
    EXPECT_FALSE(controls.Button1->isEnabled());
    EXPECT_TRUE(controls.Button2->isEnabled());
    EXPECT_TRUE(controls.EndeButton->isEnabled());

    // Enabling again keeps the silver: the fund masks give the colours.
    run.Form->SetAmountEditsEnabled(true);
    for (QLineEdit* field : controls.AmountFields()) {
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(FieldColor(field), QColor(192, 192, 192));
    }
}

TEST(Startup, EndeClosesTheWindowWithoutWritingAnything)
{
    FormDriver run(SmallCompany());
    ASSERT_TRUE(run.Form->isVisible());
    run.Click(ControlsOf(*run.Form).Button4);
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
    EXPECT_EQ(QApplication::focusWidget(), ControlsOf(form).Edit50);
    QTest::keyClicks(ControlsOf(form).Edit50, QStringLiteral("05"));
    QTest::keyClick(ControlsOf(form).Edit50, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ControlsOf(form).Edit4) << "the Minijob-Zentrale starts at line 6000";
    EXPECT_FALSE(ControlsOf(form).Edit1->isEnabled());
}

TEST(Startup, AFolderNamedInCharactersCp1252LacksOpensAndIsWrittenInto)
{
    // The path stays the system's, and the window and the messages name the
    // folder as it is; the files keep cp1252.
    TempDir dir;
    const QString folder = Q(dir.Path()) + U("Łódź Bäckerei");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString master = folder + U("/STAMMD");
    SmallCompany().WriteTo(master.toStdString());
    FormDriver run(QStringList{master, Q(LaunchToken())});
    const FormControls& controls = ControlsOf(*run.Form);
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(controls.Label4->text(), U("Stammdatendatei ") + Q(dir.Path()) + U("Łódź Bäckerei/STAMMD"));
    EXPECT_EQ(controls.Label2->text(), U("Bäckerei Müller"));

    StoreFund07(run);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(ReadFileBytes((folder + U("/BNWZW.TMP")).toStdString()), "07;87654321;;;;;;;;;;;;;;;;;;;\r\n\r\n");

    ASSERT_TRUE(QFile::remove(folder + U("/BNWZW.TMP")));
    ASSERT_TRUE(QDir().mkdir(folder + U("/BNWZW.TMP")));
    run.Click(controls.EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              U("Die Datei ") + Q(dir.Path()) +
                  U("Łódź Bäckerei/BNWZW.TMP kann nicht geschrieben werden. An ihrer Stelle steht ein Ordner mit "
                    "demselben Namen. Benennen Sie den Ordner um oder verschieben Sie ihn und versuchen Sie es erneut."));
}

TEST(Startup, ARefusalNamesTheFolderAsItIs)
{
    TempDir dir;
    const QString folder = Q(dir.Path()) + U("Łódź Bäckerei");
    ASSERT_TRUE(QDir().mkdir(folder));
    FormDriver run(QStringList{folder + U("/STAMMD"), Q(LaunchToken())});
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") + Q(dir.Path()) +
                                                   U("Łódź Bäckerei/STAMMD ist nicht vorhanden."));
}

TEST(OneCopy, ASecondStartOnTheSameFolderIsRefusedAndTheFirstGoesOn)
{
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    const QStringList arguments{Q(dir.File("STAMMD")), Q(LaunchToken())};
    FormDriver first(arguments);
    ASSERT_FALSE(first.Form->StartupRefused());

    FormDriver second(arguments);
    ExpectRefused(second,
                  U("Das Programm ist für den Ordner ") + Q(dir.Path()) +
                      U(" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder beenden Sie "
                        "es, bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass kein Programm mehr mit "
                        "dem Ordner arbeitet, löschen Sie die Sperrdatei ") +
                      Q(dir.Path()) + U("BNWZW.LCK und rufen Sie das Programm erneut auf."),
                  dir, "BNWZW.LCK STAMMD");

    MessageRecorder later; // what the first window shows from here on
    QApplication::setActiveWindow(first.Form.get());
    StoreFund07(first);
    EXPECT_TRUE(later.Messages().empty());
    EXPECT_EQ(dir.Read("BNWZW.TMP"), "07;87654321;;;;;;;;;;;;;;;;;;;\r\n\r\n");

    // Ending the first copy lets go of the folder and leaves nothing behind.
    first.Click(ControlsOf(*first.Form).Button4);
    EXPECT_TRUE(WaitFor([&] { return !first.Form->isVisible(); }));
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP STAMMD");
    FormDriver third(arguments);
    EXPECT_FALSE(third.Form->StartupRefused());
    EXPECT_TRUE(third.Messages.Messages().empty());
}

TEST(OneCopy, ALockLeftByACrashedCopyIsTakenOver)
{
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    // The id of a process that has ended: this test program, listing its tests.
    QProcess ended;
    ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The computer's name as a lock file gives it (Windows names it otherwise than Linux).
    QString computer;
    {
        QLockFile probe(QString::fromStdString(dir.File("probe.lck")));
        qint64 pid = 0;
        QString program;
        ASSERT_TRUE(probe.tryLock(0));
        ASSERT_TRUE(probe.getLockInfo(&pid, &computer, &program));
    }
    dir.Write("BNWZW.LCK", std::to_string(gone) + "\nsaldivo\n" + computer.toStdString() + "\n");

    {
        FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(dir.Listing(), "BNWZW.LCK STAMMD");
        EXPECT_NE(dir.Read("BNWZW.LCK").substr(0, std::to_string(gone).size() + 1), std::to_string(gone) + "\n")
            << "the lock is this process's now";
    }
    EXPECT_EQ(dir.Listing(), "STAMMD") << "the end of the window releases the lock";
}
