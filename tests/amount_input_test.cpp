// Typing amounts in the real window: the key filter with its beep, pasted
// text judged when the field is left, the Enter cycles of both kinds of fund, and the format test holding
// the focus in a refused field whichever way the user tries to leave it.
#include "support/EntrySteps.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kFormatMessage = U("Das Format der Zahleneingabe ist falsch, bitte korrigieren.");

} // namespace

TEST(AmountInput, KeyFilterTurnsCommaIntoPointAndBeepsAtEverythingElse)
{
    FormDriver run(SmallCompany());
    const FormControls& controls = ControlsOf(*run.Form);
    run.Type("a;");
    EXPECT_EQ(controls.Edit50->text(), "") << "the running-number field has the same filter";
    EXPECT_EQ(run.Beeps.Count(), 2);

    SelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    run.Type("-1,5");
    EXPECT_EQ(controls.Edit1->text(), "-1.5");
    EXPECT_EQ(run.Beeps.Count(), 2);
    TypeKeys(U("x ;äE+"));
    EXPECT_EQ(controls.Edit1->text(), "-1.5");
    EXPECT_EQ(run.Beeps.Count(), 8);
    run.Key(Qt::Key_Backspace);
    EXPECT_EQ(controls.Edit1->text(), "-1.");
    EXPECT_EQ(run.Beeps.Count(), 8);
}

TEST(AmountInput, PastedTextLandsAsItStandsAndOnlyAnAmountLeavesTheField)
{
    FormDriver run(SmallCompany());
    const FormControls& controls = ControlsOf(*run.Form);
    SelectFund(run, "07");
    struct Case {
        const char* Clipboard;
        const char* Field;
        const char* Before;
        const char* After;
        bool Refused; // leaving the field by Tab shows the format message
    };
    const Case cases[] = {
        {"-3.2", "Edit1", "", "-3.2", false},
        {"5", "Edit3", "7", "75", false},
        {"12,50", "Edit1", "", "12,50", true},
        {"1;5", "Edit1", "", "1;5", true},
        {";", "Edit3", "7", "7;", true},
        {"1 000", "Edit1", "", "1 000", true},
        {"abc", "Edit3", "", "abc", true},
        {"\xc3\xa4", "Edit3", "", "\xc3\xa4", true}, // ä
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Clipboard);
        QLineEdit* field = run.Field(c.Field);
        run.Click(field);
        ASSERT_EQ(run.Focused(), field);
        field->setText(U(c.Before));
        QApplication::clipboard()->setText(U(c.Clipboard));
        field->paste(); // what the context menu's "Einfügen" does
        EXPECT_EQ(field->text(), U(c.After));
        run.Messages.Clear();
        run.Key(Qt::Key_Tab);
        if (c.Refused) {
            ASSERT_EQ(run.Messages.Messages().size(), 1u);
            EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
            EXPECT_EQ(run.Focused(), field);
            EXPECT_EQ(field->text(), U(c.After));
        } else {
            EXPECT_TRUE(run.Messages.Messages().empty());
            EXPECT_NE(run.Focused(), field);
        }
        field->clear();
    }

    // The running number is judged by the fund list.
    run.Click(controls.Edit50);
    controls.Edit50->clear();
    QApplication::clipboard()->setText(QStringLiteral("0;"));
    controls.Edit50->paste();
    EXPECT_EQ(controls.Edit50->text(), "0;");
    run.Messages.Clear();
    run.Key(Qt::Key_Tab);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, U("Die lfd. Nummer 0; ist falsch, wird gelöscht."));
    EXPECT_EQ(controls.Edit50->text(), "");

    // Ctrl+V is a typed control character: a beep, and nothing is pasted.
    SelectFund(run, "07");
    const int beeps = run.Beeps.Count();
    QApplication::clipboard()->setText(U("4"));
    run.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controls.Edit1->text(), "");
    EXPECT_EQ(run.Beeps.Count(), beeps + 1);
}

TEST(AmountInput, TypingAfterASelectionOrAnEnterJumpReplacesTheStoredAmount)
{
    FormDriver run(SmallCompany(), "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n");
    SelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    run.Type("7");
    for (int jump = 0; jump < 12; ++jump)
        run.Key(Qt::Key_Return);
    ASSERT_EQ(run.FocusedName(), "Edit16");
    run.Type("7");
    run.Click(ControlsOf(*run.Form).Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3).front(), "07;87654321;7;;;;;;;;;;;;;;;7;;;");
}

TEST(AmountInput, EnterVisitsExactlyTheLinesOfTheFundInACycle)
{
    struct Cycle {
        const char* BillingMonth;
        const char* Fund;
        std::vector<std::string> Path; // focus after selecting, then after each Enter
    };
    const Cycle cycles[] = {
        {"0312", "07", {"Edit1", "Edit3", "Edit5", "Edit6", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12",
                        "Edit14", "Edit15", "Edit53", "Edit16", "Edit1"}},
        {"0312", "05", {"Edit4", "Edit5", "Edit7", "Edit11", "Edit12", "Edit13", "Edit53", "Edit16", "Edit4"}},
        {"0112", "07", {"Edit1", "Edit3", "Edit5", "Edit6", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12",
                        "Edit14", "Edit15", "Edit16", "Edit1"}},
        {"0112", "05", {"Edit4", "Edit5", "Edit7", "Edit11", "Edit12", "Edit13", "Edit16", "Edit4"}},
    };
    for (const Cycle& cycle : cycles) {
        SCOPED_TRACE(std::string(cycle.BillingMonth) + " fund " + cycle.Fund);
        FormDriver run(SmallCompany(cycle.BillingMonth));
        SelectFund(run, cycle.Fund);
        ASSERT_EQ(run.FocusedName(), cycle.Path.front());
        for (std::size_t step = 1; step < cycle.Path.size(); ++step) {
            // Every field of the cycle filters its keys: "," becomes ".", "x" beeps.
            run.Type(",5x");
            EXPECT_EQ(run.Field(cycle.Path[step - 1].c_str())->text(), ".5");
            run.Key(Qt::Key_Return);
            ASSERT_EQ(run.FocusedName(), cycle.Path[step]) << "after Enter in " << cycle.Path[step - 1];
        }
        EXPECT_EQ(run.Beeps.Count(), static_cast<int>(cycle.Path.size()) - 1);
        EXPECT_TRUE(run.Messages.Messages().empty());
    }
}

TEST(AmountInput, RefusedFormatHoldsTheFocusWhicheverWayTheFieldIsLeft)
{
    FormDriver run(SmallCompany());
    SelectFund(run, "07");
    run.Key(Qt::Key_Return);
    ASSERT_EQ(run.FocusedName(), "Edit3");

    struct Leave {
        const char* Name;
        std::function<void()> Act;
        const char* FocusWhenAccepted; // nullptr: checked on its own below
        bool Saves = false;
    };
    const FormControls& form = ControlsOf(*run.Form);
    const Leave leaves[] = {
        {"Enter", [&] { run.Key(Qt::Key_Return); }, "Edit5"},
        {"Tab", [&] { run.Key(Qt::Key_Tab); }, "Edit5"},
        {"Backtab", [&] { run.Key(Qt::Key_Backtab); }, "Edit1"},
        {"click on a field", [&] { run.Click(form.Edit6); }, "Edit6"},
        {"click on the store button", [&] { run.Click(form.Button1); }, nullptr},
        {"click on the save button", [&] { run.Click(form.EndeButton); }, "EndeButton", true},
        // last: leaving the running-number field again selects the fund afresh
        {"click on the running number", [&] { run.Click(form.Edit50); }, "Edit50"},
    };
    const char* const refused[] = {"12-3", "1.200.30", "120.305", "1234567890"};
    const std::vector<std::string> storeView = MemoLines(form.Memo3);
    for (const Leave& leave : leaves) {
        for (const char* text : refused) {
            SCOPED_TRACE(std::string(leave.Name) + " with " + text);
            run.Click(form.Edit3);
            ASSERT_EQ(run.FocusedName(), "Edit3");
            form.Edit3->selectAll();
            run.Type(text);
            run.Messages.Clear();
            leave.Act();
            ASSERT_EQ(run.Messages.Messages().size(), 1u);
            EXPECT_EQ(run.Messages.Messages()[0].Text, kFormatMessage);
            EXPECT_EQ(run.Messages.Messages()[0].Caption, "");
            EXPECT_EQ(run.FocusedName(), "Edit3");
            EXPECT_EQ(form.Edit3->text(), U(text));
            EXPECT_TRUE(form.Button1->isEnabled()) << "the store button did not act";
            EXPECT_EQ(MemoLines(form.Memo3), storeView);
            EXPECT_FALSE(run.Dir.Exists("BNWZW.TMP")) << "the save button did not act";
        }
        if (!leave.FocusWhenAccepted)
            continue;
        SCOPED_TRACE(std::string(leave.Name) + " with 12");
        form.Edit3->setText("12");
        run.Messages.Clear();
        leave.Act();
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(run.FocusedName(), leave.FocusWhenAccepted);
        EXPECT_EQ(run.Dir.Exists("BNWZW.TMP"), leave.Saves);
        QFile::remove(QString::fromStdString(run.Dir.File("BNWZW.TMP")));
    }

    // Once the field is corrected, the store button acts: here it refuses the
    // unbalanced amounts with its own message.
    SelectFund(run, "07");
    run.Click(form.Edit3);
    form.Edit3->setText("12");
    run.Messages.Clear();
    run.Click(form.Button1);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_TRUE(run.Messages.Messages()[0].Text.startsWith(U("Der Wert bei"))) << run.Messages.Messages()[0].Text.toStdString();
}

TEST(AmountInput, EditingKeysNeverReachTheFilter)
{
    FormDriver run(SmallCompany());
    const FormControls& controls = ControlsOf(*run.Form);
    run.Type("05");
    // On X11 Delete carries the text "\x7f"; it deletes and types nothing.
    const auto press = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, run.Focused(), key, text, modifiers);
    };
    press(Qt::Key_Home, {});
    press(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(controls.Edit50->text(), "5");
    EXPECT_EQ(run.Beeps.Count(), 0);

    controls.Edit50->setText("05");
    SelectFund(run, "05");
    ASSERT_EQ(run.FocusedName(), "Edit4");
    run.Type("12.5");
    press(Qt::Key_Left, {});
    press(Qt::Key_Left, {});
    press(Qt::Key_Delete, QStringLiteral("\x7f"));
    press(Qt::Key_End, {});
    press(Qt::Key_F5, {});
    EXPECT_EQ(controls.Edit4->text(), "125");
    EXPECT_EQ(run.Beeps.Count(), 0);

    // Ctrl+letter types its control character, which the filter refuses.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    press(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    press(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(controls.Edit4->text(), "125");
    EXPECT_EQ(run.Beeps.Count(), 3);
}
