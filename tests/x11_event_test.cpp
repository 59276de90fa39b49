// The window's event rules on a real X server without a window manager, driven
// by real key presses and clicks: nobody but the program re-activates the
// window after a box or dialog closes, and keys reach it only while it has the
// input focus.
#include "support/CarryForwardRecords.h"
#include "support/EntrySteps.h"
#include "support/PdfText.h"
#include "support/RealInput.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTextCursor>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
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

// Clicks into the empty running-number field, types the number and presses
// Enter, all for real.
void RealSelectFund(FormDriver& run, const char* runningNumber)
{
    RealClick(run.Form->Edit50);
    RealType(QString::fromLatin1(runningNumber));
    RealKeys("Return");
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
    RealSelectFund(run, "07");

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
    RealSelectFund(run, "07");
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
    EXPECT_EQ(run.FocusedName(), "Edit50") << "the key does not take the focus";
    RealKeys("alt+v");
    EXPECT_EQ(dialog.Asked(), 1) << "the transfer ran up to the print dialog";
    EXPECT_EQ(run.FocusedName(), "Edit50");
    EXPECT_TRUE(run.Messages.Messages().empty());
    RealKeys("alt+e");
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); })) << "Ende closed the window";
}

TEST_F(RealEvents, TheQuestionBeforeEndingSavesOnEnterAndKeepsTheWindowOnEscape)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    ParkPointer();
    RealSelectFund(run, "07");
    RealType(QStringLiteral("1"));
    RealClick(form.Edit16);
    RealType(QStringLiteral("1"));
    RealClick(form.Button1);
    ASSERT_EQ(MemoLines(form.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
    SetQuestionBoxHandler({}); // the real box

    // What the box shows, read before the key answers it.
    struct Shown {
        QString Title, Text;
        QStringList Buttons;
        QString Default;
    };
    const auto look = [](Shown& shown) {
        return [&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            shown.Title = box->windowTitle();
            shown.Text = box->text();
            for (QAbstractButton* button : box->buttons())
                shown.Buttons << button->text();
            shown.Buttons.sort();
            shown.Default = box->defaultButton() ? box->defaultButton()->text() : QString();
        };
    };

    Shown escaped;
    AnswerNextModalWith("Escape", look(escaped));
    RealKeys("alt+e");
    EXPECT_EQ(escaped.Title, U("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten"));
    EXPECT_EQ(escaped.Text, U("Die Eingabewerte im Zwischenspeicher sind noch nicht gesichert.\n\nSollen sie vor dem "
                              "Beenden in der Datei BNWZW.TMP gesichert werden? Bei \"Nein\" gehen sie verloren."));
    EXPECT_EQ(escaped.Buttons, (QStringList{U("&Ja"), U("&Nein"), U("Abbrechen")}));
    EXPECT_EQ(escaped.Default, U("&Ja"));
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape closed the question";
    EXPECT_TRUE(form.isVisible()) << "Escape keeps the window";
    ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); })) << "the window is active again";
    EXPECT_FALSE(run.Dir.Exists("BNWZW.TMP"));

    Shown entered;
    AnswerNextModalWith("Return", look(entered));
    RealClick(form.Button4);
    EXPECT_EQ(entered.Text, escaped.Text) << "asked again";
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); })) << "Enter saves and ends";
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n\r\n\r\n");
    EXPECT_TRUE(run.Messages.Messages().empty());
}

TEST_F(RealEvents, AButtonsKeyActsWhereTheFocusIsAndTypingGoesOnThere)
{
    // Fund 07 has a stored line, so that the transfer runs up to the print dialog.
    const std::string storeFile = "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n";
    FormDriver run(SmallCompany(), storeFile);
    TForm1& form = *run.Form;
    PrintDialogRecorder dialog(PrintDialogRecorder::Answer::Cancel);
    ParkPointer();

    // A running number no fund has: its exit reports it and keeps the focus,
    // and the save does not act.
    RealClick(form.Edit50);
    RealType(QStringLiteral("99"));
    RealKeys("alt+s");
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, U("Die lfd. Nummer 99 ist falsch, wird gelöscht."));
    EXPECT_EQ(run.FocusedName(), "Edit50");
    EXPECT_EQ(form.Edit50->text(), QString());
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), storeFile) << "the save did not act";

    // The Minijob-Zentrale's number: its exit selects the fund and sends the
    // focus to line 6000, and the save acts; the focus stays where the exit
    // sent it.
    run.Messages.Clear();
    RealType(QStringLiteral("05"));
    RealKeys("alt+s");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), storeFile + "\r\n\r\n");
    EXPECT_EQ(run.FocusedName(), "Edit4");
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_FALSE(form.Edit1->isEnabled());

    // An amount, the transfer's key, more digits: they go on into the same
    // field, behind what was typed; Enter then jumps on and presses nothing.
    RealType(QStringLiteral("12"));
    RealKeys("alt+v");
    EXPECT_EQ(dialog.Asked(), 1) << "the transfer ran up to the print dialog";
    EXPECT_EQ(run.FocusedName(), "Edit4");
    RealType(QStringLiteral("5"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("125"));
    RealKeys("Return");
    EXPECT_EQ(run.FocusedName(), "Edit5");
    EXPECT_EQ(dialog.Asked(), 1);
    EXPECT_TRUE(run.Messages.Messages().empty());

    // A malformed amount: the format message, the focus back in the field
    // with the text selected for typing over, and no transfer.
    RealType(QStringLiteral("1.2.3"));
    RealKeys("alt+v");
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
    EXPECT_EQ(run.FocusedName(), "Edit5");
    EXPECT_EQ(dialog.Asked(), 1) << "the transfer did not run";
    RealType(QStringLiteral("7"));
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("7"));

    // A click on a button still takes the focus, leaving the field first.
    RealClick(form.EndeButton);
    EXPECT_EQ(run.FocusedName(), "EndeButton");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), storeFile + "\r\n\r\n");
    EXPECT_EQ(run.Messages.Messages().size(), 1u);
}

TEST_F(RealEvents, AnExitThatAButtonsKeyRanDoesNotRunAgainForTheSameText)
{
    // A window of two fields and a button with a key; the first field's exit
    // counts its runs and refuses the text "x".
    QWidget window;
    window.resize(300, 120);
    TEdit field(&window);
    field.setGeometry(10, 10, 100, 21);
    TEdit next(&window);
    next.setGeometry(10, 40, 100, 21);
    TButton button(QStringLiteral("Prüfen"), &window);
    button.setGeometry(10, 80, 100, 25);
    button.SetClickKey(QKeySequence(QStringLiteral("Alt+P")), QStringLiteral("Tastenkürzel Alt+P"));
    std::vector<QString> exits;
    int clicks = 0;
    field.OnExit = [&] {
        exits.push_back(field.text());
        if (field.text() == QStringLiteral("x"))
            field.setFocus();
    };
    button.OnClick = [&] { ++clicks; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ParkPointer();
    RealClick(&field);

    // The key runs the exit, the button acts, and the focus is back with
    // caret and selection as they were; the next leave keeps the judgement.
    RealType(QStringLiteral("abc"));
    RealKeys("shift+Left");
    RealKeys("alt+p");
    EXPECT_EQ(exits, std::vector<QString>{QStringLiteral("abc")});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.selectedText(), QStringLiteral("c"));
    RealKeys("alt+p");
    EXPECT_EQ(exits.size(), 1u) << "the same text is not judged twice";
    EXPECT_EQ(clicks, 2);
    RealKeys("Tab");
    EXPECT_TRUE(next.hasFocus());
    EXPECT_EQ(exits.size(), 1u);

    // Typed into after the key, the field is judged again when it is left.
    RealClick(&field);
    EXPECT_EQ(exits.size(), 1u);
    RealKeys("alt+p");
    EXPECT_EQ(exits.size(), 2u) << "a click into the field is a new visit";
    RealKeys("End");
    RealType(QStringLiteral("d"));
    RealKeys("Tab");
    EXPECT_EQ(exits, (std::vector<QString>{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abcd")}));

    // So is a text the program set after the key.
    RealClick(&field);
    RealKeys("alt+p");
    field.setText(QStringLiteral("abcde"));
    RealKeys("Tab");
    EXPECT_EQ(clicks, 4);
    ASSERT_EQ(exits.size(), 5u);
    EXPECT_EQ(exits[3], QStringLiteral("abcd"));
    EXPECT_EQ(exits[4], QStringLiteral("abcde"));

    // A refused exit keeps the focus and the button from acting, and is
    // judged again on the next leave.
    RealClick(&field);
    RealKeys("ctrl+a");
    RealType(QStringLiteral("x"));
    RealKeys("alt+p");
    EXPECT_EQ(exits.back(), QStringLiteral("x"));
    EXPECT_EQ(clicks, 4);
    EXPECT_TRUE(field.hasFocus());
    RealKeys("Tab");
    EXPECT_EQ(exits.size(), 7u);
    EXPECT_TRUE(field.hasFocus());
}

TEST_F(RealEvents, PastedTextLandsAsItStandsAndIsJudgedWhenTheFieldIsLeft)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    QClipboard& clipboard = *QApplication::clipboard();
    ParkPointer();
    RealSelectFund(run, "07");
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
    // Strg+V, Strg+Z and the other keys Qt would name there beep in the field.
    EXPECT_EQ(paste->text(), U("Einf&ügen"));
    EXPECT_FALSE(entries.join(QLatin1Char('|')).contains(QLatin1Char('\t'))) << entries.join(QLatin1Char('|')).toStdString();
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

namespace {

// Counts the drag events that reach a window, whatever its controls make of them.
class DragWitness : public QObject {
public:
    explicit DragWitness(QWindow* window) { window->installEventFilter(this); }
    int Seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
            ++Seen;
        return false;
    }
};

} // namespace

TEST_F(RealEvents, TextDraggedOntoAFieldIsRefused)
{
    // Dropped text would land in a field without its focus, so that the
    // field's test would never judge it: a drop must not reach the fields.
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    ParkPointer();
    RealSelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    ASSERT_TRUE(form.Edit16->isEnabled()) << "the balance line";
    const QString fundList = form.Memo2->toPlainText();
    ASSERT_TRUE(fundList.startsWith(U("07 / 87654321 / "))) << fundList.toStdString();

    // The fund's Betriebsnummer, eight digits that would pass as an amount.
    QTextCursor number(form.Memo2->document());
    number.setPosition(5);
    number.setPosition(13, QTextCursor::KeepAnchor);
    form.Memo2->setTextCursor(number);
    QTextCursor middle(form.Memo2->document());
    middle.setPosition(9);
    DragWitness witness(form.windowHandle());

    RealDrag(form.Memo2->viewport(), form.Memo2->cursorRect(middle), form.Edit16);
    EXPECT_GT(witness.Seen, 0) << "the drag never reached the window";
    EXPECT_EQ(form.Edit16->text(), QString());
    EXPECT_EQ(form.Edit1->text(), QString());
    EXPECT_EQ(form.Memo2->toPlainText(), fundList);
    EXPECT_EQ(run.FocusedName(), "Memo2") << "the press took the focus, the drop gave none";
    EXPECT_TRUE(run.Messages.Messages().empty());
}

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

namespace {

// The Windows program under Wine, on the same X server: Wine's windows are X
// windows, so real keys and clicks reach them as they reach the Linux program.
// SALDIVO_WINDOWS_PROGRAM names saldivo.exe; Wine's own settings (WINEPREFIX,
// WINEPATH for Qt's DLLs) come with the environment.
class WindowsProgram {
public:
    explicit WindowsProgram(const QStringList& arguments, const QStringList& settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : settings)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        // This test's own platform is xcb; the Windows program has its own.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!environment.contains(QStringLiteral("WINEDEBUG")))
            environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral("wine"), QStringList{qEnvironmentVariable("SALDIVO_WINDOWS_PROGRAM")} + arguments);
        process_.waitForStarted();
    }
    ~WindowsProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    WindowsProgram(const WindowsProgram&) = delete;
    WindowsProgram& operator=(const WindowsProgram&) = delete;
    bool Ended(int seconds)
    {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(seconds * 1000);
    }

private:
    QProcess process_;
};

QString Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(10000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The visible X window with exactly this title, once there; empty when none
// shows within the seconds given (a Wine prefix may be made on the first start).
QString WindowTitled(const QString& title, int seconds = 60)
{
    for (int i = 0; i <= seconds * 10; ++i) {
        const QStringList ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            if (Xdotool({QStringLiteral("getwindowname"), id}) == title)
                return id;
        }
        QTest::qWait(100);
    }
    return {};
}

// Keys go to the window that has the X input focus; without a window manager
// the test gives it.
void KeysTo(const QString& window, const std::string& keys)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    RealKeys(keys);
}

void TypeTo(const QString& window, const QString& text)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    RealType(text);
}

// The text of a message box of the Windows program as Windows gives it: Ctrl+C
// copies title, text and buttons, and Wine hands the clipboard to X.
QString BoxText(const QString& box)
{
    QApplication::clipboard()->clear();
    KeysTo(box, "ctrl+c");
    for (int i = 0; i < 50 && QApplication::clipboard()->text().isEmpty(); ++i)
        QTest::qWait(100);
    return QApplication::clipboard()->text();
}

QString CopiedBox(const QString& caption, const QString& text)
{
    const QString line = QStringLiteral("---------------------------\n");
    return line + caption + u'\n' + line + text + u'\n' + line + QStringLiteral("OK   \n") + line;
}

// Runs a command of the Windows program's Wine prefix, as reg or regedit.
void WineCommand(const QStringList& arguments)
{
    QProcess wine;
    wine.setProcessChannelMode(QProcess::ForwardedChannels);
    wine.start(QStringLiteral("wine"), arguments);
    ASSERT_TRUE(wine.waitForFinished(60000));
    ASSERT_EQ(wine.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString();
}

// A click at a point of the window's client area, as the form places its controls.
void ClickAt(const QString& window, int x, int y)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
}

bool WaitForFile(const QString& path, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > 0)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The path as the host passes it on Windows: drive Z: is the root of the
// Unix file system in every Wine prefix.
QString WindowsPathOf(const QString& unixPath)
{
    return QStringLiteral("Z:") + QString(unixPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class WineProgram : public RealEvents {
protected:
    void SetUp() override
    {
        RealEvents::SetUp();
        if (IsSkipped())
            return;
        if (qEnvironmentVariableIsEmpty("SALDIVO_WINDOWS_PROGRAM"))
            GTEST_SKIP() << "SALDIVO_WINDOWS_PROGRAM names no saldivo.exe";
        if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
            GTEST_SKIP() << "wine is not installed";
    }
};

const QString kStandardCaption = U("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");
const QString kWindowTitle = U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim "
                               "Wechsel zu Kassiro (Stand: 31.07.2011)");

// The demo company of examples/demo in a folder named beyond cp1252 and the
// ANSI code page, as C:\Lohn\Łódź Bäckerei\ would be.
struct WineCompany {
    TempDir Dir;
    QString Folder;
    QString MasterFile;
    WineCompany()
    {
        Folder = QString::fromStdString(Dir.Path()) + U("Łódź Bäckerei/");
        QDir().mkpath(Folder);
        MasterFile = Folder + U("STAMMD");
        const auto demo = std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "demo" / "STAMMD";
        WriteFileBytes(MasterFile.toStdString(), ReadFileBytes(demo.string()));
    }
    std::string Read(const char* name) const { return ReadFileBytes((Folder + U(name)).toStdString()); }
    QStringList Names() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(WineProgram, AWrongTokenIsRefusedAndNothingIsWritten)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QStringLiteral("kassi")});
    const QString box = WindowTitled(kStandardCaption);
    ASSERT_FALSE(box.isEmpty()) << "the refusal shows";
    EXPECT_EQ(BoxText(box), CopiedBox(kStandardCaption, U("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro "
                                                          "heraus aufrufbar.")));
    EXPECT_TRUE(WindowTitled(kWindowTitle, 0).isEmpty()) << "the window never shows";
    KeysTo(box, "Return");
    EXPECT_TRUE(program.Ended(30)) << "OK ends the program";
    EXPECT_EQ(company.Names(), QStringList{U("STAMMD")});
}

TEST_F(WineProgram, ARefusalNamesTheFolderAsItIs)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.Folder + U("FEHLT")), QString::fromStdString(LaunchToken())});
    const QString box = WindowTitled(kStandardCaption);
    ASSERT_FALSE(box.isEmpty()) << "the refusal shows";
    EXPECT_EQ(BoxText(box), CopiedBox(kStandardCaption, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") +
                                                            WindowsPathOf(company.Folder) +
                                                            U("FEHLT ist nicht vorhanden.")));
    KeysTo(box, "Return");
    EXPECT_TRUE(program.Ended(30)) << "OK ends the program";
}

TEST_F(WineProgram, ACopyThatCrashedLeavesNoLockThatKeepsTheNextOneOut)
{
    // Wine gives the first program of a session the same process id each
    // time: the next copy finds its own id in the lock the crashed one left.
    WineCompany company;
    const QStringList arguments{WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())};
    std::string crashedLock;
    {
        WindowsProgram crashing(arguments);
        ASSERT_FALSE(WindowTitled(kWindowTitle).isEmpty()) << "the first copy opens";
        crashedLock = company.Read("BNWZW.LCK");
        ASSERT_FALSE(crashedLock.empty());
    } // killed: the lock stays behind
    ASSERT_EQ(company.Read("BNWZW.LCK"), crashedLock);

    WindowsProgram next(arguments);
    const QString window = WindowTitled(kWindowTitle);
    EXPECT_FALSE(window.isEmpty()) << "the next copy takes the folder over";
    EXPECT_TRUE(WindowTitled(kStandardCaption, 0).isEmpty()) << "no refusal";
    EXPECT_NE(company.Read("BNWZW.LCK"), std::string()) << "the folder is held again";
    if (!window.isEmpty())
        KeysTo(window, "alt+e");
    EXPECT_TRUE(next.Ended(30)) << "Ende ends the program";
    EXPECT_EQ(company.Names(), QStringList{U("STAMMD")}) << "the lock is released";
}

namespace {

// Where the CUPS PDF printer leaves its files: PDF/ in the home folder of the
// user who prints (as /etc/cups/cups-pdf.conf has it by default), unless
// SALDIVO_PDF_PRINTER_OUTPUT names another folder.
QString PdfPrinterOutput()
{
    if (!qEnvironmentVariableIsEmpty("SALDIVO_PDF_PRINTER_OUTPUT"))
        return qEnvironmentVariable("SALDIVO_PDF_PRINTER_OUTPUT");
    const passwd* user = getpwuid(getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
}

// The PDFs in the printer's folder, each with the time it was last written.
// A CUPS server of the build's own numbers its jobs from 1 again on each run,
// so a PDF may take the name of one an earlier run left behind.
using PdfSnapshot = QMap<QString, QDateTime>;

PdfSnapshot PdfFiles()
{
    PdfSnapshot files;
    for (const QFileInfo& file : QDir(PdfPrinterOutput()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(file.fileName(), file.lastModified());
    return files;
}

// The PDF written since the snapshot, under a new name or over an old one,
// once whole.
QString NewPdf(const PdfSnapshot& before, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        const PdfSnapshot now = PdfFiles();
        for (auto file = now.cbegin(); file != now.cend(); ++file) {
            const QString path = PdfPrinterOutput() + QLatin1Char('/') + file.key();
            if (before.value(file.key()) != file.value() && IsCompletePdfFile(path.toStdString()))
                return path;
        }
        QTest::qWait(100);
    }
    return {};
}

// A printer of the CUPS server that CUPS_SERVER names (or the machine's):
// Wine makes the default printer, or else the first one, the Windows default
// printer. lpstat lists none, and still succeeds, when no server answers.
bool SystemHasAPrinter()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// A value of the Wine prefix's registry while it lives.
class RegistryValue {
public:
    RegistryValue(QString key, QString name, const QString& data)
        : key_(std::move(key)), name_(std::move(name))
    {
        WineCommand({QStringLiteral("reg"), QStringLiteral("add"), key_, QStringLiteral("/v"), name_,
                     QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"), data, QStringLiteral("/f")});
    }
    ~RegistryValue()
    {
        WineCommand({QStringLiteral("reg"), QStringLiteral("delete"), key_, QStringLiteral("/v"), name_,
                     QStringLiteral("/f")});
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

private:
    QString key_;
    QString name_;
};

// The pages' text as printed through Wine's PostScript driver, which names
// the hyphen's glyph so that pdftotext reads a soft hyphen.
std::vector<std::string> PrintedPages(const QString& pdf)
{
    std::vector<std::string> pages = PdfPages(pdf.toStdString());
    for (std::string& page : pages)
        page = QString::fromStdString(page).replace(QChar(0x00AD), QLatin1Char('-')).toStdString();
    return pages;
}

// Centres of the form's controls in the window's client area.
constexpr QPoint kEdit16(340, 578);
constexpr QPoint kButton1(208, 612);
constexpr QPoint kEndeButton(648, 484);
constexpr QPoint kButton2(648, 524);
constexpr QPoint kButton4(829, 612);

void ClickAt(const QString& window, QPoint point)
{
    ClickAt(window, point.x(), point.y());
}

// Selects fund 01, types 5 on line 1000 and the balance given, and clicks the
// store button.
void EnterFundOne(const QString& window, const QString& balance = QStringLiteral("5"))
{
    TypeTo(window, QStringLiteral("01"));
    KeysTo(window, "Return");
    TypeTo(window, QStringLiteral("5"));
    ClickAt(window, kEdit16);
    TypeTo(window, balance);
    ClickAt(window, kButton1);
}

// The transfer of fund 01 alone, byte for byte.
void ExpectExportFilesOfFundOne(const WineCompany& company)
{
    AmountSlots slots;
    slots.fill(ZeroField);
    slots[0] = slots[22] = "+00000000500"; // line 1000 and the balance
    AmountSlots zero;
    zero.fill(ZeroField);
    const std::string name30 = QStringToAnsi(U("Bäckerei Müller & Söhne KG    "));
    ASSERT_TRUE(WaitForFile(company.Folder + U("BNV-212"), 10));
    EXPECT_EQ(company.Read("BNW-212"), LongRecord("01", "47110815", "87880235", slots, ZeroField, name30) + "\r\n");
    EXPECT_EQ(company.Read("BNS-212"), LongRecord("01", "47110815", "87880235", zero, ZeroField, name30) + "\r\n");
    EXPECT_EQ(company.Read("BNV-212"), company.Read("BNS-212"));
}

} // namespace

TEST_F(WineProgram, EntryStoreSaveTransferAndPrintThroughTheSystemsDialog)
{
    if (!SystemHasAPrinter())
        GTEST_SKIP() << "no CUPS printer is set up (scripts/build-windows.sh sets up \"PDF\")";
    // The user's regional settings write decimals with a comma. And this is a
    // Windows with Courier New, as every Windows is: Wine's replacement gives
    // the name to Liberation Mono, which has its metrics.
    const RegistryValue decimal(QStringLiteral("HKCU\\Control Panel\\International"), QStringLiteral("sDecimal"),
                                QStringLiteral(","));
    const RegistryValue courier(QStringLiteral("HKCU\\Software\\Wine\\Fonts\\Replacements"),
                                QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty()) << "the window opens on the folder";
    EXPECT_TRUE(WindowTitled(kStandardCaption, 0).isEmpty()) << "no refusal";

    // Fund 01: 5 on line 1000 and first the balance 0.5. The deviation is
    // written with the decimal separator of the user's regional settings.
    EnterFundOne(window, QStringLiteral("0.5"));
    const QString balance = WindowTitled(kStandardCaption, 10);
    ASSERT_FALSE(balance.isEmpty()) << "the balance is refused";
    EXPECT_EQ(BoxText(balance),
              CopiedBox(kStandardCaption, U("Der Wert bei \"Zu zahlender Betrag / Guthaben\"  muss gleich der Summe "
                                            "der restlichen Zeilen sein. Die Abweichung beträgt4,5, überprüfen Sie "
                                            "Ihre Eingaben.")));
    KeysTo(balance, "Return");

    // The balance 5: stored, then saved.
    ClickAt(window, kEdit16);
    KeysTo(window, "End BackSpace BackSpace BackSpace");
    TypeTo(window, QStringLiteral("5"));
    ClickAt(window, kButton1);
    ClickAt(window, kEndeButton);
    ASSERT_TRUE(WaitForFile(company.Folder + U("BNWZW.TMP"), 10));
    EXPECT_EQ(company.Read("BNWZW.TMP"), "01;87880235;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n\r\n");

    // The transfer writes the export files, then asks for the printer.
    const PdfSnapshot pdfsBefore = PdfFiles();
    ClickAt(window, kButton2);
    ExpectExportFilesOfFundOne(company);

    {
        // Windows' own dialog on the default printer, confirmed with Enter.
        const QString dialog = WindowTitled(QStringLiteral("Print"), 30);
        ASSERT_FALSE(dialog.isEmpty()) << "the system's print dialog";
        KeysTo(dialog, "Return");
        const QString pdf = NewPdf(pdfsBefore, 120);
        ASSERT_FALSE(pdf.isEmpty()) << "the PDF printer wrote no PDF to " << PdfPrinterOutput().toStdString();
        // The PDF lands in the user's own folder: it goes once it is read.
        const auto removePdf = qScopeGuard([&pdf] { QFile::remove(pdf); });

        const std::vector<std::string> pages = PrintedPages(pdf);
        ASSERT_EQ(pages.size(), 2u) << "the cover sheet and one protocol page";
        const std::string today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        EXPECT_TRUE(Matches(pages[0], ("Bäckerei Müller & Söhne +Betriebsnummer 47110815 +" + today + "\n").c_str()))
            << pages[0];
        EXPECT_TRUE(Contains(pages[0], "Begleitblatt zur Erfassung der Vorträge")) << pages[0];
        EXPECT_TRUE(Contains(pages[0], "Die Schätzung der Beiträge für den Monat 03/2012 erfolgt mit")) << pages[0];
        EXPECT_TRUE(Contains(pages[1], "KK 01 Betriebsnummer 87880235 AOK-BY AOK Bayern Die Gesundh\n")) << pages[1];
        EXPECT_TRUE(Matches(pages[1], R"(Beiträge zur KV - allgemeiner Beitrag - +1000 +5\.00\n)")) << pages[1];
        EXPECT_TRUE(Matches(pages[1], R"(Zu zahlender Betrag / Guthaben +5\.00\n)")) << pages[1];

        // The same character grid as on Linux, in points: a column is 0.6 of
        // the 12-point face, a line a sixth of an inch.
        const auto words = PdfWords(pdf.toStdString(), 2);
        ASSERT_EQ(words.count("Bäckerei"), 1u);
        ASSERT_EQ(words.count("gemeldet."), 1u);
        const Word header = words.find("Bäckerei")->second;
        const auto label = words.find("allgemeiner");
        ASSERT_NE(label, words.end());
        const auto amounts = words.equal_range("5.00");
        const auto amount = std::find_if(amounts.first, amounts.second, [&](const auto& w) {
            return std::abs(w.second.Y - label->second.Y) < 0.5;
        });
        ASSERT_NE(amount, amounts.second) << "line 1000's amount on the line of its label";
        // "allgemeiner" stands at column 26 of the label from column 8; the
        // amount is right-aligned in ten columns from column 58.
        EXPECT_NEAR(amount->second.X - label->second.X, (64 - 26) * 7.2, 0.5);
        EXPECT_NEAR(words.find("gemeldet.")->second.Y - header.Y, 52 * 12.0, 0.5);
    }

    ClickAt(window, kButton4);
    EXPECT_TRUE(program.Ended(30)) << "Ende ends the program";
}

TEST_F(WineProgram, EndeAfterStoringAsksFirstEscapeKeepsTheWindowAndEnterSaves)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty());
    EnterFundOne(window);
    const auto noBox = [] {
        for (int i = 0; i < 100 && !WindowTitled(kStandardCaption, 0).isEmpty(); ++i)
            QTest::qWait(100);
        return WindowTitled(kStandardCaption, 0).isEmpty();
    };

    KeysTo(window, "alt+e");
    const QString question = WindowTitled(kStandardCaption, 30);
    ASSERT_FALSE(question.isEmpty()) << "Ende asks first";
    // The buttons' order is the platform's; their texts are Qt's German ones.
    const QString copied = BoxText(question);
    EXPECT_TRUE(copied.startsWith(CopiedBox(kStandardCaption, U("Die Eingabewerte im Zwischenspeicher sind noch "
                                                                "nicht gesichert.\n\nSollen sie vor dem Beenden in "
                                                                "der Datei BNWZW.TMP gesichert werden? Bei \"Nein\" "
                                                                "gehen sie verloren."))
                                    .section(QStringLiteral("OK   \n"), 0, 0)))
        << copied.toStdString();
    for (const QString& button : {U("Ja"), U("Nein"), U("Abbrechen")})
        EXPECT_TRUE(copied.contains(button)) << button.toStdString();
    KeysTo(question, "Escape");
    ASSERT_TRUE(noBox()) << "Escape closes the question";
    EXPECT_FALSE(program.Ended(2)) << "and keeps the window";
    EXPECT_EQ(company.Names(), (QStringList{U("BNWZW.LCK"), U("STAMMD")})) << "nothing is written";

    KeysTo(window, "alt+e");
    const QString again = WindowTitled(kStandardCaption, 30);
    ASSERT_FALSE(again.isEmpty()) << "asked again";
    KeysTo(again, "Return");
    EXPECT_TRUE(program.Ended(30)) << "Enter saves and ends";
    EXPECT_EQ(company.Read("BNWZW.TMP"), "01;87880235;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n\r\n");
    EXPECT_EQ(company.Names(), (QStringList{U("BNWZW.TMP"), U("STAMMD")}));
}

TEST_F(WineProgram, WithoutAPrinterTheClerkIsToldOnceTheFilesAreWritten)
{
    // No print server to ask: Wine finds no printer at all.
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())},
                           {QStringLiteral("CUPS_SERVER=") + QString::fromStdString(company.Dir.File("no-cupsd"))});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty());
    EnterFundOne(window);
    ClickAt(window, kButton2);
    ExpectExportFilesOfFundOne(company);
    const QString box = WindowTitled(kStandardCaption, 30);
    ASSERT_FALSE(box.isEmpty()) << "the clerk is told";
    EXPECT_EQ(BoxText(box),
              CopiedBox(kStandardCaption, U("Es ist kein Drucker eingerichtet. Die Dateien für Kassiro sind "
                                            "geschrieben, nur das Protokoll fehlt: Richten Sie einen Drucker ein (auch "
                                            "ein PDF-Drucker genügt) und übergeben Sie die Vorträge erneut, um es zu "
                                            "drucken.")));
    KeysTo(box, "Return");
    EXPECT_TRUE(WindowTitled(QStringLiteral("Print"), 0).isEmpty()) << "no print dialog";
    ClickAt(window, kButton4);
    EXPECT_TRUE(program.Ended(30));
}
