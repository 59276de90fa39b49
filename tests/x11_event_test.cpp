// The window's event rules on a real X server without a window manager, driven
// by real key presses and clicks: nobody but the program re-activates the
// window after a box or dialog closes, and keys reach it only while it has the
// input focus.
#include "support/Caption.h"
#include "support/EntrySteps.h"
#include "support/RealInput.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"

#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTextCursor>
#include <QWindow>
#include <gtest/gtest.h>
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
    RealClick(ControlsOf(*run.Form).Edit50);
    RealKeys("End BackSpace BackSpace");
}

// Clicks into the empty running-number field, types the number and presses
// Enter, all for real.
void RealSelectFund(FormDriver& run, const char* runningNumber)
{
    RealClick(ControlsOf(*run.Form).Edit50);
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
             RealClick(ControlsOf(*run.Form).Button2);
         }},
        {"error box",
         [](FormDriver& run) {
             SetPrintDialogHandler([](QPrinter&) -> PrintDialogResult { throw std::runtime_error("Der Drucker antwortet nicht"); });
             AnswerNextModalWith("Return");
             RealClick(ControlsOf(*run.Form).Button2);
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
            const FormControls& controls = ControlsOf(form);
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
            EXPECT_TRUE(controls.Button1->isEnabled());

            // Leaving an amount field runs the format test, which keeps the focus.
            RealType(QStringLiteral("1.2.3"));
            leaveField(controls.Edit5);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].Text, kFormatMessage);
            EXPECT_EQ(run.FocusedName(), "Edit1");
            EXPECT_EQ(controls.Edit1->text(), QStringLiteral("1.2.3"));

            // Put back by the program, the refused text is selected: typing
            // replaces it. Corrected, balanced, one click on the store button stores.
            EXPECT_EQ(controls.Edit1->selectedText(), QStringLiteral("1.2.3"));
            RealType(QStringLiteral("1"));
            EXPECT_EQ(controls.Edit1->text(), QStringLiteral("1"));
            RealClick(controls.Edit16);
            RealType(QStringLiteral("1"));
            RealClick(controls.Button1);
            EXPECT_EQ(MemoLines(controls.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
            EXPECT_EQ(run.FocusedName(), "Edit50");
            EXPECT_EQ(messages.Messages().size(), 1u);
        }
    }
}

TEST_F(RealEvents, DeleteAndTheCursorKeysEditAndOnlyTypedCharactersAreFiltered)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);
    // The window opens centred on the screen, without a window manager too.
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2) << "window at " << form.x() << ","
                                                                                 << form.y();
    ParkPointer();
    RealClick(controls.Edit50);
    RealType(QStringLiteral("05"));
    RealKeys("Home Delete");
    EXPECT_EQ(controls.Edit50->text(), QStringLiteral("5"));
    RealKeys("BackSpace Right BackSpace");
    EXPECT_EQ(controls.Edit50->text(), QStringLiteral(""));
    RealType(QStringLiteral("05"));
    RealKeys("Return");
    ASSERT_EQ(run.FocusedName(), "Edit4");

    RealType(QStringLiteral("123,45"));
    EXPECT_EQ(controls.Edit4->text(), QStringLiteral("123.45"));
    RealKeys("Home Delete End Left Left Delete");
    EXPECT_EQ(controls.Edit4->text(), QStringLiteral("23.5"));
    RealKeys("Left Left BackSpace F5 Insert");
    EXPECT_EQ(controls.Edit4->text(), QStringLiteral("3.5"));
    EXPECT_EQ(run.Beeps.Count(), 0) << "no editing key is a typed character";

    // Typed characters the amount rules refuse: swallowed with a beep.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    RealKeys("ctrl+v");
    RealType(QStringLiteral("a;"));
    EXPECT_EQ(controls.Edit4->text(), QStringLiteral("3.5"));
    EXPECT_EQ(run.Beeps.Count(), 3);
}

TEST_F(RealEvents, TypingAfterAnyMoveButAClickReplacesTheFieldsText)
{
    // Fund 07 has 5 stored in line 1000 and in the balance line.
    FormDriver run(SmallCompany(), "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n");
    const FormControls& form = ControlsOf(*run.Form);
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
    const FormControls& controls = ControlsOf(form);
    PrintDialogRecorder dialog(PrintDialogRecorder::Answer::Cancel);
    ParkPointer();
    RealSelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");

    // A malformed amount: leaving the field is refused, and no key acts.
    RealType(QStringLiteral("1.2.3"));
    const std::vector<std::string> storeView = MemoLines(controls.Memo3);
    for (const char* key : {"alt+z", "alt+s", "alt+v", "alt+e"}) {
        SCOPED_TRACE(key);
        run.Messages.Clear();
        RealKeys(key);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
        EXPECT_EQ(run.FocusedName(), "Edit1");
        EXPECT_EQ(controls.Edit1->text(), QStringLiteral("1.2.3"));
        EXPECT_EQ(MemoLines(controls.Memo3), storeView) << "the store button did not act";
        EXPECT_FALSE(run.Dir.Exists("BNWZW.TMP")) << "the save button did not act";
        EXPECT_EQ(dialog.Asked(), 0) << "the transfer did not run";
        EXPECT_TRUE(form.isVisible()) << "Ende did not act";
    }

    // Corrected and balanced: each key does what its button's click does.
    run.Messages.Clear();
    RealType(QStringLiteral("1"));
    RealClick(controls.Edit16);
    RealType(QStringLiteral("1"));
    RealKeys("alt+z");
    EXPECT_EQ(MemoLines(controls.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
    EXPECT_EQ(run.FocusedName(), "Edit50") << "storing puts the focus into the running number";
    EXPECT_FALSE(controls.Button1->isEnabled());
    RealKeys("alt+z");
    EXPECT_EQ(MemoLines(controls.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;") << "a disabled button has no key";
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
    const FormControls& controls = ControlsOf(form);
    ParkPointer();
    RealSelectFund(run, "07");
    RealType(QStringLiteral("1"));
    RealClick(controls.Edit16);
    RealType(QStringLiteral("1"));
    RealClick(controls.Button1);
    ASSERT_EQ(MemoLines(controls.Memo3).front(), "07;87654321;1;;;;;;;;;;;;;;;1;;;");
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
    EXPECT_EQ(escaped.Title, kCaption);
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
    RealClick(controls.Button4);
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
    const FormControls& form = ControlsOf(*run.Form);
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
    const FormControls& form = ControlsOf(*run.Form);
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
    const FormControls& controls = ControlsOf(form);
    ParkPointer();
    RealSelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    ASSERT_TRUE(controls.Edit16->isEnabled()) << "the balance line";
    const QString fundList = controls.Memo2->toPlainText();
    ASSERT_TRUE(fundList.startsWith(U("07 / 87654321 / "))) << fundList.toStdString();

    // The fund's Betriebsnummer, eight digits that would pass as an amount.
    QTextCursor number(controls.Memo2->document());
    number.setPosition(5);
    number.setPosition(13, QTextCursor::KeepAnchor);
    controls.Memo2->setTextCursor(number);
    QTextCursor middle(controls.Memo2->document());
    middle.setPosition(9);
    DragWitness witness(form.windowHandle());

    RealDrag(controls.Memo2->viewport(), controls.Memo2->cursorRect(middle), controls.Edit16);
    EXPECT_GT(witness.Seen, 0) << "the drag never reached the window";
    EXPECT_EQ(controls.Edit16->text(), QString());
    EXPECT_EQ(controls.Edit1->text(), QString());
    EXPECT_EQ(controls.Memo2->toPlainText(), fundList);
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
    const QString refusal = kCaption;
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
