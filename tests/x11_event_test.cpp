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
#include <QMenu>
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
             SetPrintDialogHandler([](QPrinter&) -> bool { throw std::runtime_error("Der Drucker antwortet nicht"); });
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

            // Put back by the program, the refused text is selected: typing
            // replaces it. Corrected, balanced, one click on the store button stores.
            EXPECT_EQ(form.Edit1->selectedText(), QStringLiteral("1.2.3"));
            RealType(QStringLiteral("1"));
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

TEST_F(RealEvents, TypingAfterAnyMoveButAClickReplacesTheFieldsText)
{
    // Fund 07 has 5 stored in line 1000 and in the balance line.
    FormDriver run(SmallCompany(), "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n");
    TForm1& form = *run.Form;
    ParkPointer();
    RealClick(form.Edit50);
    RealType(QStringLiteral("07"));
    RealKeys("Return");

    // The selection put the focus on 1000 with the stored amount selected.
    ASSERT_EQ(run.FocusedName(), "Edit1");
    EXPECT_EQ(form.Edit1->selectedText(), QStringLiteral("5"));
    RealType(QStringLiteral("7"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("7"));

    // Enter jumps over the fund's twelve further lines to the balance line.
    RealKeys("Return Return Return Return Return Return Return Return Return Return Return Return");
    ASSERT_EQ(run.FocusedName(), "Edit16");
    EXPECT_EQ(form.Edit16->selectedText(), QStringLiteral("5"));
    RealType(QStringLiteral("9"));
    EXPECT_EQ(form.Edit16->text(), QStringLiteral("9"));

    // Enter back to the first line, Tab on to 3000, Backtab back to 1000.
    RealKeys("Return");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    EXPECT_EQ(form.Edit1->selectedText(), QStringLiteral("7"));
    RealKeys("Tab");
    ASSERT_EQ(run.FocusedName(), "Edit3");
    RealType(QStringLiteral("2"));
    RealKeys("shift+Tab");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    EXPECT_EQ(form.Edit1->selectedText(), QStringLiteral("7"));
    RealType(QStringLiteral("7"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("7"));

    // A click places the caret where it points (behind the short text) and
    // selects nothing: typing adds to the text.
    RealClick(form.Edit3);
    ASSERT_EQ(run.FocusedName(), "Edit3");
    EXPECT_EQ(form.Edit3->selectedText(), QString());
    EXPECT_EQ(form.Edit3->cursorPosition(), 1);
    RealKeys("BackSpace");
    RealType(QStringLiteral("2"));

    RealClick(form.Button1);
    EXPECT_EQ(MemoLines(form.Memo3).front(), "07;87654321;7;;2;;;;;;;;;;;;;9;;;");
    EXPECT_TRUE(run.Messages.Messages().empty());
}

TEST_F(RealEvents, EachButtonsKeyActsExactlyAsItsClick)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    PrintDialogRecorder dialog(PrintDialogRecorder::Answer::Cancel);
    ParkPointer();
    RealClick(form.Edit50);
    RealType(QStringLiteral("07"));
    RealKeys("Return");
    ASSERT_EQ(run.FocusedName(), "Edit1");

    // A malformed amount: leaving the field is refused, and no key acts.
    RealType(QStringLiteral("1.2.3"));
    const std::vector<std::string> storeView = MemoLines(form.Memo3);
    for (const char* key : {"alt+z", "alt+s", "alt+v", "alt+e"}) {
        SCOPED_TRACE(key);
        run.Messages.Clear();
        RealKeys(key);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
        EXPECT_EQ(run.FocusedName(), "Edit1");
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("1.2.3"));
        EXPECT_EQ(MemoLines(form.Memo3), storeView) << "the store button did not act";
        EXPECT_FALSE(run.Dir.Exists("BNWZW.TMP")) << "the save button did not act";
        EXPECT_EQ(dialog.Asked(), 0) << "the transfer did not run";
        EXPECT_TRUE(form.isVisible()) << "Ende did not act";
    }

    // Corrected and balanced: each key does what its button's click does.
    run.Messages.Clear();
    RealType(QStringLiteral("1"));
    RealClick(form.Edit16);
    RealType(QStringLiteral("1"));
    RealKeys("alt+z");
    EXPECT_EQ(MemoLines(form.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
    EXPECT_EQ(run.FocusedName(), "Edit50") << "storing puts the focus into the running number";
    EXPECT_FALSE(form.Button1->isEnabled());
    RealKeys("alt+z");
    EXPECT_EQ(MemoLines(form.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;") << "a disabled button has no key";
    RealKeys("alt+s");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n\r\n\r\n");
    RealKeys("alt+v");
    EXPECT_EQ(dialog.Asked(), 1) << "the transfer ran up to the print dialog";
    EXPECT_TRUE(run.Messages.Messages().empty());
    RealKeys("alt+e");
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); })) << "Ende closed the window";
}

TEST_F(RealEvents, PastedTextLandsAsItStandsAndIsJudgedWhenTheFieldIsLeft)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    QClipboard& clipboard = *QApplication::clipboard();
    ParkPointer();
    RealClick(form.Edit50);
    RealType(QStringLiteral("07"));
    RealKeys("Return");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    const auto expectRefusedLeave = [&](const char* how, const QString& text) {
        SCOPED_TRACE(how);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
        EXPECT_EQ(run.FocusedName(), "Edit1");
        EXPECT_EQ(form.Edit1->text(), text);
        run.Messages.Clear();
    };

    // The focused field's context menu offers "Einfügen", which pastes.
    clipboard.setText(QStringLiteral("1;5"));
    RealClick(form.Edit1, 3);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    QStringList entries;
    for (QAction* action : menu->actions()) {
        entries << action->text();
        if (action->text().remove(QLatin1Char('&')).startsWith(U("Einfügen")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paste->isEnabled());
    RealClick(menu, menu->actionGeometry(paste));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1;5"));
    RealKeys("Tab");
    expectRefusedLeave("context menu, left by Tab", QStringLiteral("1;5"));

    // Shift+Insert pastes over the text the refusal selected.
    clipboard.setText(QStringLiteral("2a"));
    RealKeys("shift+Insert");
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("2a"));
    RealKeys("Return");
    expectRefusedLeave("Shift+Insert, left by Enter", QStringLiteral("2a"));

    // Another field offers neither its menu nor the middle button's paste
    // before it has the focus, and it does not get it from a malformed field.
    clipboard.setText(QStringLiteral("3;"), QClipboard::Selection);
    RealClick(form.Edit3, 3);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    expectRefusedLeave("right button on another field", QStringLiteral("2a"));
    RealClick(form.Edit3, 2);
    expectRefusedLeave("middle button on another field", QStringLiteral("2a"));
    EXPECT_EQ(form.Edit3->text(), QString());

    // Ctrl+V types a control character: refused with a beep, nothing pasted.
    clipboard.setText(QStringLiteral("12.50"));
    const int beeps = run.Beeps.Count();
    RealKeys("ctrl+v");
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("2a"));
    EXPECT_EQ(run.Beeps.Count(), beeps + 1);

    // Amounts pasted whole pass; the middle button pastes the selection into
    // the field it gives the focus to.
    RealKeys("BackSpace");
    EXPECT_EQ(form.Edit1->text(), QString()) << "the refusal left the text selected";
    RealKeys("shift+Insert");
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("12.50"));
    clipboard.setText(QStringLiteral("-2.50"), QClipboard::Selection);
    RealClick(form.Edit3, 2);
    EXPECT_EQ(run.FocusedName(), "Edit3");
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("-2.50"));
    RealClick(form.Edit16);
    clipboard.setText(QStringLiteral("10"));
    RealKeys("shift+Insert");
    RealClick(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3).front(), "07;87654321;12.50;;-2.50;;;;;;;;;;;;;10;;;");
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
