// Selecting a fund by its running number in the real window: lookup, the
// message for an unknown number, the masks with colour and enabled state, the
// focus after Enter, and the hidden legal-area field's handlers.
#include "support/Caption.h"
#include "support/EntrySteps.h"

#include "platform/core/AnsiText.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {


void ExpectOneMessage(FormDriver& run, const QString& text)
{
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, text);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    run.Messages.Clear();
}

} // namespace

TEST(FundSelection, UnknownNumberIsReportedAndErasedAndOneDigitDoesNotFindZeroOne)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);

    SelectFund(run, "1");
    ExpectOneMessage(run, U("Die lfd. Nummer 1 ist falsch, wird gelöscht."));
    EXPECT_EQ(controls.Edit50->text(), "");
    EXPECT_EQ(run.FocusedName(), "Edit50");
    EXPECT_FALSE(controls.Button1->isEnabled());
    // Enter enabled the line to go to before the number was looked up.
    EXPECT_TRUE(controls.Edit1->isEnabled());
    EXPECT_EQ(FieldColor(controls.Edit1), FieldColorOff());

    SelectFund(run, "01");
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(form.CurrentLine, 2);
    EXPECT_EQ(run.FocusedName(), "Edit1");
    EXPECT_TRUE(controls.Button1->isEnabled());

    // An unknown number after a selection keeps the selected fund's fields.
    run.Type("5");
    SelectFund(run, "99");
    ExpectOneMessage(run, U("Die lfd. Nummer 99 ist falsch, wird gelöscht."));
    EXPECT_EQ(form.CurrentLine, 2);
    EXPECT_EQ(controls.Edit1->text(), "5");
    EXPECT_TRUE(controls.Edit1->isEnabled());
    EXPECT_FALSE(controls.Button1->isEnabled());

    // Selecting again shows the stored line afresh: typed values are dropped.
    SelectFund(run, "01");
    EXPECT_EQ(controls.Edit1->text(), "");
}

TEST(FundSelection, FirstOfTwoEqualRunningNumbersIsSelected)
{
    MasterDataBuilder m;
    m.Fund(0, "07", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(1, "07", "MINIJOB", "Minijob-Zentrale", "98000006");
    FormDriver run(m);
    SelectFund(run, "07");
    EXPECT_EQ(run.Form->CurrentLine, 0);
    EXPECT_FALSE(run.Form->MinijobFund);
    EXPECT_EQ(run.FocusedName(), "Edit1");
}

TEST(FundSelection, EmptyFundListRejectsEveryNumberAndIgnoresAnEmptyField)
{
    FormDriver run(MasterDataBuilder{});
    SelectFund(run, "07");
    ExpectOneMessage(run, U("Die lfd. Nummer 07 ist falsch, wird gelöscht."));
    run.Key(Qt::Key_Return);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_FALSE(ControlsOf(*run.Form).Button1->isEnabled());
}

TEST(FundSelection, LeavingAnEmptiedFieldKeepsTheSelection)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);
    SelectFund(run, "05");
    run.Type("3");
    run.Click(controls.Edit50);
    run.Key(Qt::Key_End);
    run.Key(Qt::Key_Backspace);
    run.Key(Qt::Key_Backspace);
    run.Key(Qt::Key_Tab);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(form.CurrentLine, 1);
    EXPECT_TRUE(form.MinijobFund);
    EXPECT_TRUE(controls.Button1->isEnabled());
    EXPECT_EQ(controls.Edit4->text(), "3");
    EXPECT_EQ(run.FocusedName(), "Edit4") << "Tab goes to the first enabled line";
}

TEST(FundSelection, MaskOfEachKindInEachMonthSetsColourAndEnabledTogether)
{
    struct Case {
        const char* BillingMonth;
        const char* Fund;
        std::set<std::string> On;
        const char* Focus;
    };
    const std::set<std::string> standard = {"Edit1",  "Edit3",  "Edit5",  "Edit6",  "Edit8",  "Edit9", "Edit10",
                                            "Edit11", "Edit12", "Edit14", "Edit15", "Edit16", "Edit53"};
    const std::set<std::string> minijob = {"Edit4", "Edit5", "Edit7", "Edit11", "Edit12", "Edit13", "Edit16", "Edit53"};
    auto without0050 = [](std::set<std::string> on) {
        on.erase("Edit53");
        return on;
    };
    const Case cases[] = {
        {"0312", "07", standard, "Edit1"},
        {"0312", "05", minijob, "Edit4"},
        {"0112", "07", without0050(standard), "Edit1"},
        {"0112", "05", without0050(minijob), "Edit4"},
        {"0113", "05", minijob, "Edit4"},
        {"0212", "07", standard, "Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.BillingMonth) + " fund " + c.Fund);
        FormDriver run(SmallCompany(c.BillingMonth));
        SelectFund(run, c.Fund);
        EXPECT_EQ(run.FocusedName(), c.Focus);
        for (const QLineEdit* field : ControlsOf(*run.Form).AmountFields()) {
            const std::string name = field->objectName().toStdString();
            const bool on = c.On.count(name) == 1;
            EXPECT_EQ(field->isEnabled(), on) << name;
            EXPECT_EQ(FieldColor(field), on ? FieldColorOn() : FieldColorOff()) << name;
        }
    }
}

TEST(FundSelection, EnterEndsOnTheFirstLineOfTheNewlySelectedKind)
{
    struct Case {
        const char* First;
        const char* Second;
        const char* Focus;
        const char* OffNow; // the first line of the other kind
    };
    const Case cases[] = {
        {"05", "07", "Edit1", "Edit4"},
        {"07", "05", "Edit4", "Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.First) + " then " + c.Second);
        FormDriver run(SmallCompany());
        SelectFund(run, c.First);
        SelectFund(run, c.Second);
        EXPECT_EQ(run.FocusedName(), c.Focus);
        const QLineEdit* off = run.Field(c.OffNow);
        EXPECT_FALSE(off->isEnabled());
        EXPECT_EQ(FieldColor(off), FieldColorOff());
        EXPECT_TRUE(run.Messages.Messages().empty());
    }
}

TEST(FundSelection, FieldsThatEndAsTheyWereAreNotRepainted)
{
    // The window shows nothing between the selection's rules, so a field the
    // mask leaves as it found it must not be switched on and off again.
    struct Case {
        const char* Before; // selected first, "" for none
        const char* Selected;
        std::vector<const char*> Unchanged;
        std::vector<const char*> Changed;
    };
    const Case cases[] = {
        {"", "07", {"Edit2", "Edit4", "Edit7", "Edit13"}, {"Edit1", "Edit3", "Edit53", "Edit16"}},
        {"07", "05", {"Edit2", "Edit5", "Edit11", "Edit12", "Edit16", "Edit53"}, {"Edit1", "Edit4", "Edit13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " then " + c.Selected);
        FormDriver run(SmallCompany());
        if (*c.Before)
            SelectFund(run, c.Before);
        run.Click(ControlsOf(*run.Form).Edit50);
        ControlsOf(*run.Form).Edit50->selectAll();
        run.Type(c.Selected);
        QApplication::processEvents();
        const PaintRecorder paints;
        run.Key(Qt::Key_Return);
        QApplication::processEvents();
        for (const char* name : c.Unchanged)
            EXPECT_FALSE(paints.Painted(run.Field(name))) << name;
        for (const char* name : c.Changed)
            EXPECT_TRUE(paints.Painted(run.Field(name))) << name;
    }
}

TEST(FundSelection, HiddenLegalAreaFieldTakesOOrWInEitherCase)
{
    FormDriver run(SmallCompany());
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);
    SelectFund(run, "07");
    struct Case {
        const char* Typed;
        const char* Text;    // after leaving
        const char* Message; // "" when accepted
    };
    const Case cases[] = {
        {"w", "W", ""},
        {"O", "O", ""},
        {"x", "", "Der Rechtskreis X ist falsch, wird gelöscht."},
        {"\xc3\xa4", "", "Der Rechtskreis \xc3\x84 ist falsch, wird gelöscht."}, // ä, shown as Ä
        {"", "", "Der Rechtskreis  ist falsch, wird gelöscht."},
        {"ow", "", "Der Rechtskreis OW ist falsch, wird gelöscht."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        controls.Button1->setEnabled(false);
        controls.Edit52->setText(U(c.Typed));
        run.Messages.Clear();
        form.Edit52Exit();
        EXPECT_EQ(controls.Edit52->text(), U(c.Text));
        const bool accepted = std::string(c.Message).empty();
        EXPECT_EQ(controls.Button1->isEnabled(), accepted);
        if (accepted) {
            EXPECT_TRUE(run.Messages.Messages().empty());
        } else {
            ExpectOneMessage(run, U(c.Message));
        }
    }

    char key = 'a';
    form.Edit52KeyPress(key);
    EXPECT_EQ(key, 'a') << "no key filter";
    run.Click(controls.Edit5);
    key = '\r';
    form.Edit52KeyPress(key);
    EXPECT_EQ(run.FocusedName(), "Edit1");
}
