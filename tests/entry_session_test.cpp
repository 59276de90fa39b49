// A clerk's session from start to start: select a fund by typing, enter its
// amounts with Enter, store with a click on the store button, the same for the
// Minijob-Zentrale, save, end, start again and find both funds.
#include "support/EntrySteps.h"

#include <gtest/gtest.h>

namespace {

// Types each amount ("" for none) and presses Enter, checking where Enter went.
void EnterAmounts(FormDriver& run, const std::vector<std::pair<const char*, const char*>>& amountThenFocus)
{
    for (const auto& [amount, focusAfter] : amountThenFocus) {
        run.Type(amount);
        run.Key(Qt::Key_Return);
        ASSERT_EQ(run.FocusedName(), focusAfter) << "after typing " << amount;
    }
}

} // namespace

TEST(EntrySession, EnterStoreSaveEndAndResume)
{
    const std::string line07 = "07;87654321;100;;50.5;;-20.30;10;;;;5;;;;;;146.70;;1.5;";
    const std::string line05 = "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;;;";

    FormDriver first(SmallCompany());
    TForm1& form = *first.Form;
    const FormControls& controls = ControlsOf(form);
    ASSERT_EQ(first.FocusedName(), "Edit50");

    first.Type("07");
    first.Key(Qt::Key_Return);
    ASSERT_EQ(first.FocusedName(), "Edit1");
    EnterAmounts(first, {{"100", "Edit3"}, {"50,5", "Edit5"}, {"-20.30", "Edit6"}, {"10", "Edit8"}, {"", "Edit9"},
                         {"", "Edit10"}, {"5", "Edit11"}, {"", "Edit12"}, {"", "Edit14"}, {"", "Edit15"},
                         {"", "Edit53"}, {"1.5", "Edit16"}});
    first.Type("146.70");
    first.Click(controls.Button1);
    EXPECT_EQ(MemoLines(controls.Memo3), (std::vector<std::string>{line07, "", ""}));
    ASSERT_EQ(first.FocusedName(), "Edit50");

    first.Type("05");
    first.Key(Qt::Key_Return);
    ASSERT_EQ(first.FocusedName(), "Edit4");
    EnterAmounts(first, {{"120.30", "Edit5"}, {"80", "Edit7"}, {"", "Edit11"}, {"", "Edit12"}, {"", "Edit13"},
                         {"", "Edit53"}, {"", "Edit16"}});
    first.Type("200.30");
    first.Click(controls.Button1);
    EXPECT_EQ(MemoLines(controls.Memo3), (std::vector<std::string>{line07, line05, ""}));

    first.Click(controls.EndeButton);
    EXPECT_EQ(first.Dir.Read("BNWZW.TMP"), line07 + "\r\n" + line05 + "\r\n" + "\r\n");
    first.Click(controls.Button4);
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
    EXPECT_TRUE(first.Messages.Messages().empty());
    EXPECT_EQ(first.Beeps.Count(), 0);

    FormDriver again(QStringList{QString::fromStdString(first.MasterFile()), QString::fromStdString(LaunchToken())});
    EXPECT_EQ(MemoLines(ControlsOf(*again.Form).Memo3), (std::vector<std::string>{line07, line05, ""}));
    again.Type("05");
    again.Key(Qt::Key_Return);
    EXPECT_EQ(FilledAmounts(*again.Form), "Edit4=120.30 Edit5=80 Edit16=200.30 ");
    SelectFund(again, "07");
    EXPECT_EQ(FilledAmounts(*again.Form), "Edit1=100 Edit3=50.5 Edit5=-20.30 Edit6=10 Edit10=5 Edit53=1.5 Edit16=146.70 ");
    EXPECT_TRUE(again.Messages.Messages().empty());
}
