// The window's event rules on a real X server without a window manager, driven
// by real key presses and clicks: nobody but the program re-activates the
// window after a box or dialog closes, and keys reach it only while it has the
// input focus.
#include "support/EntrySteps.h"
#include "support/RealInput.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"

#include <QClipboard>
#include <QScreen>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

const QString kFormatMessage = U("Das Format der Zahleneingabe ist falsch, bitte korrigieren.");

class RealEvents : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = RealInputUnavailable(); !why.empty())
            GTEST_SKIP() << why;
    }
};

// Shows one kind of modal window for real and closes it with a real key.
struct Modal {
    const char* Name;
    std::function<void(FormDriver&)> Open;
};

// The fields hold nothing that a later step would trip over.
void ClearRunningNumber(FormDriver& run)
{
    RealClick(run.Form->Edit50);
    RealKeys("End BackSpace BackSpace");
}

} // namespace

TEST_F(RealEvents, AfterEveryModalTheWindowsExitsAndClicksStillWork)
{
    const Modal modals[] = {
        {"message box",
         [](FormDriver& run) {
             ClearRunningNumber(run);
             RealType(QStringLiteral("99"));
             AnswerNextModalWith("Return");
             RealKeys("Return");
         }},
        {"format message",
         [](FormDriver& run) {
             ClearRunningNumber(run);
             RealType(QStringLiteral("07"));
             RealKeys("Return");
             RealType(QStringLiteral("1.2.3"));
             AnswerNextModalWith("Return");
             RealKeys("Tab");
             RealKeys("BackSpace BackSpace BackSpace BackSpace BackSpace");
         }},
        {"print dialog",
         [](FormDriver& run) {
             AnswerNextModalWith("Escape");
             RealClick(run.Form->Button2);
         }},
        {"error box",
         [](FormDriver& run) {
             SetPrintDialogHandler([](QPrinter&) -> PrintDialogResult { throw std::runtime_error("Der Drucker antwortet nicht"); });
             AnswerNextModalWith("Return");
             RealClick(run.Form->Button2);
             SetPrintDialogHandler({});
         }},
    };
    // How the field is left after the modal: each must run the field's exit.
    const char* const leaves[] = {"Enter", "Tab", "click"};

    for (const Modal& modal : modals) {
        for (const char* leave : leaves) {
            SCOPED_TRACE(std::string(modal.Name) + ", then leaving by " + leave);
            FormDriver run(SmallCompany());
            TForm1& form = *run.Form;
            ParkPointer();

            // The real modal first, closed by a real key.
            SetMessageBoxHandler({});
            modal.Open(run);
            ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the modal was closed";
            ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); })) << "the window is active again";
            MessageRecorder messages;

            const auto leaveField = [&](QWidget* clickTarget) {
                if (std::string(leave) == "Enter")
                    RealKeys("Return");
                else if (std::string(leave) == "Tab")
                    RealKeys("Tab");
                else
                    RealClick(clickTarget);
            };

            // Enter after a known running number selects the fund.
            ClearRunningNumber(run);
            RealType(QStringLiteral("07"));
            RealKeys("Return");
            ASSERT_EQ(run.FocusedName(), "Edit1") << "the fund was selected";
            EXPECT_TRUE(form.Button1->isEnabled());

            // Leaving an amount field runs the format test, which keeps the focus.
            RealType(QStringLiteral("1.2.3"));
            leaveField(form.Edit5);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].Text, kFormatMessage);
            EXPECT_EQ(run.FocusedName(), "Edit1");
            EXPECT_EQ(form.Edit1->text(), QStringLiteral("1.2.3"));

            // Corrected, balanced, and one click on the store button stores.
            RealKeys("BackSpace BackSpace BackSpace BackSpace");
            EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));
            RealClick(form.Edit16);
            RealType(QStringLiteral("1"));
            RealClick(form.Button1);
            EXPECT_EQ(MemoLines(form.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
            EXPECT_EQ(run.FocusedName(), "Edit50");
            EXPECT_EQ(messages.Messages().size(), 1u);
        }
    }
}

TEST_F(RealEvents, DeleteAndTheCursorKeysEditAndOnlyTypedCharactersAreFiltered)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    // The window opens centred on the screen, without a window manager too.
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2) << "window at " << form.x() << ","
                                                                                 << form.y();
    ParkPointer();
    RealClick(form.Edit50);
    RealType(QStringLiteral("05"));
    RealKeys("Home Delete");
    EXPECT_EQ(form.Edit50->text(), QStringLiteral("5"));
    RealKeys("BackSpace Right BackSpace");
    EXPECT_EQ(form.Edit50->text(), QStringLiteral(""));
    RealType(QStringLiteral("05"));
    RealKeys("Return");
    ASSERT_EQ(run.FocusedName(), "Edit4");

    RealType(QStringLiteral("123,45"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("123.45"));
    RealKeys("Home Delete End Left Left Delete");
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("23.5"));
    RealKeys("Left Left BackSpace F5 Insert");
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("3.5"));
    EXPECT_EQ(run.Beeps.Count(), 0) << "no editing key is a typed character";

    // Typed characters the amount rules refuse: swallowed with a beep.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    RealKeys("ctrl+v");
    RealType(QStringLiteral("a;"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("3.5"));
    EXPECT_EQ(run.Beeps.Count(), 3);
}

namespace {

// The real program, started with the given arguments; stopped when the test ends.
class Program {
public:
    explicit Program(const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QString::fromLocal8Bit(qgetenv("SALDIVO_BINARY")), arguments);
        process_.waitForStarted();
    }
    ~Program()
    {
        process_.kill();
        process_.waitForFinished();
    }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

// The titles of the program's visible windows, once it shows one.
QStringList VisibleWindowTitles(QProcess& program)
{
    QStringList titles;
    for (int i = 0; i < 100 && program.state() == QProcess::Running; ++i) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(program.processId()), QStringLiteral("--name"), QStringLiteral("."),
                      QStringLiteral("getwindowname"), QStringLiteral("%@")});
        search.waitForFinished();
        titles = QString::fromUtf8(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!titles.isEmpty())
            break;
        QTest::qWait(100);
    }
    titles.sort();
    return titles;
}

} // namespace

TEST_F(RealEvents, QtsOptionNamesReachStartUpAsGiven)
{
    if (qEnvironmentVariableIsEmpty("SALDIVO_BINARY"))
        GTEST_SKIP() << "SALDIVO_BINARY names no program";
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    const QString master = QString::fromStdString(dir.File("STAMMD"));
    const QString token = QString::fromStdString(LaunchToken());
    const QString refusal = U("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");
    const QString window = U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim "
                             "Wechsel zu Kassiro (Stand: 31.07.2011)");
    struct Launch {
        QStringList Arguments;
        bool Refused; // the launch refusal's box shows, and the window never does
    };
    const Launch launches[] = {
        {{QStringLiteral("-reverse"), master, token}, true},
        {{QStringLiteral("-style"), QStringLiteral("x"), master, token}, true},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), master, token}, true},
        {{master, token, QStringLiteral("-reverse")}, false},
        {{master, token, QStringLiteral("-platform"), QStringLiteral("bogus")}, false},
    };
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.Arguments.join(QLatin1Char(' ')).toStdString());
        Program program(launch.Arguments);
        EXPECT_EQ(VisibleWindowTitles(program.Process()), QStringList{launch.Refused ? refusal : window});
    }
}
