// Storing a fund's amounts with the store button in the real window: the
// balance refusal with its message, the store line byte for byte in the store
// view, and the return to "no fund selected".
#include "support/Caption.h"
#include "support/EntrySteps.h"

#include <QFontMetrics>
#include <QLocale>
#include <gtest/gtest.h>

namespace {


// Types an amount into a field as a person would: click, type.
void Enter(FormDriver& run, QLineEdit* field, const char* amount)
{
    run.Click(field);
    field->selectAll();
    run.Type(amount);
}

void ExpectNoFundSelected(FormDriver& run)
{
    EXPECT_EQ(ControlsOf(*run.Form).Edit50->text(), "");
    EXPECT_EQ(run.FocusedName(), "Edit50");
    EXPECT_FALSE(ControlsOf(*run.Form).Button1->isEnabled());
    for (const QLineEdit* field : ControlsOf(*run.Form).AmountFields()) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(FieldColor(field), FieldColorOff());
        EXPECT_EQ(field->text(), "");
    }
}

class StoreFund : public testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

} // namespace

TEST_F(StoreFund, UnbalancedAmountsAreRefusedWithTheDeviationInTheUsersNotation)
{
    struct Case {
        QLocale Locale;
        const char* Fund;
        const char* Focus;
        QString Message;
    };
    const QString german = U("Der Wert bei \"Zu zahlender Betrag / Guthaben\"  muss gleich der Summe der restlichen "
                             "Zeilen sein. Die Abweichung beträgt-0,02, überprüfen Sie Ihre Eingaben.");
    const QString english = U("Der Wert bei \"Zu zahlender Betrag / Guthaben\"  muss gleich der Summe der restlichen "
                              "Zeilen sein. Die Abweichung beträgt-0.02, überprüfen Sie Ihre Eingaben.");
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "07", "Edit1", german},
        {QLocale(QLocale::German, QLocale::Germany), "05", "Edit4", german},
        {QLocale(QLocale::English, QLocale::UnitedStates), "07", "Edit1", english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString() + " fund " + c.Fund);
        QLocale::setDefault(c.Locale);
        FormDriver run(SmallCompany());
        const FormControls& controls = ControlsOf(*run.Form);
        SelectFund(run, c.Fund);
        Enter(run, controls.Edit16, "0.02");
        run.Click(controls.Button1);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, c.Message);
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(run.FocusedName(), c.Focus);
        EXPECT_EQ(MemoLines(controls.Memo3), std::vector<std::string>(3));
        EXPECT_TRUE(controls.Button1->isEnabled());
        EXPECT_EQ(controls.Edit16->text(), "0.02");
    }
}

TEST_F(StoreFund, BalancedAmountsBecomeTheFundsStoreLineAndTheFormReturnsToNoFund)
{
    FormDriver run(SmallCompany());
    const FormControls& form = ControlsOf(*run.Form);

    SelectFund(run, "05");
    Enter(run, form.Edit4, "120.30");
    Enter(run, form.Edit5, "80");
    Enter(run, form.Edit16, "200.30");
    run.Click(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3),
              (std::vector<std::string>{"", "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;;;", ""}));
    ExpectNoFundSelected(run);
    EXPECT_FALSE(run.Dir.Exists("BNWZW.TMP")) << "only the save button writes the file";

    // All amounts empty: the 30-character line. 10.01 against 10 is within the
    // tolerance (0.009999999999999787), as is 0.02 against 0.01 (exactly 0.01).
    SelectFund(run, "01");
    run.Click(form.Button1);
    SelectFund(run, "07");
    Enter(run, form.Edit1, "10.01");
    Enter(run, form.Edit16, "10");
    run.Click(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3), (std::vector<std::string>{
                                         "07;87654321;10.01;;;;;;;;;;;;;;;10;;;",
                                         "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;;;",
                                         "01;11111111;;;;;;;;;;;;;;;;;;;",
                                     }));
    SelectFund(run, "07");
    Enter(run, form.Edit1, "0.02");
    Enter(run, form.Edit16, "0.01");
    run.Click(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3)[0], "07;87654321;0.02;;;;;;;;;;;;;;;0.01;;;");

    // 100.01 against 100 is 0.010000000000005116: outside.
    SelectFund(run, "07");
    Enter(run, form.Edit1, "100.01");
    Enter(run, form.Edit16, "100");
    run.Click(form.Button1);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_TRUE(run.Messages.Messages()[0].Text.contains(U("beträgt0.0100000000000051, ")))
        << run.Messages.Messages()[0].Text.toStdString();
    EXPECT_EQ(MemoLines(form.Memo3)[0], "07;87654321;0.02;;;;;;;;;;;;;;;0.01;;;");
}

TEST_F(StoreFund, StoreViewRepaintsOnlyTheStoredLine)
{
    FormDriver run(SmallCompany());
    const FormControls& form = ControlsOf(*run.Form);
    SelectFund(run, "05");
    Enter(run, form.Edit5, "80");
    Enter(run, form.Edit16, "80");
    QApplication::processEvents();
    const PaintRecorder paints;
    run.Click(form.Button1);
    QApplication::processEvents();

    ASSERT_EQ(MemoLines(form.Memo3)[1], "05;98000006;;;;;80;;;;;;;;;;;80;;;");
    // The second of three lines: one line high, below the first.
    const QRect painted = paints.PaintedArea(form.Memo3->viewport());
    const int lineHeight = QFontMetrics(form.Memo3->font()).lineSpacing();
    EXPECT_GE(painted.top(), lineHeight);
    EXPECT_LE(painted.height(), lineHeight + 2);
}

TEST_F(StoreFund, StoringTheSameAmountsAgainLeavesTheStoreViewUnpainted)
{
    FormDriver run(SmallCompany());
    const FormControls& form = ControlsOf(*run.Form);
    SelectFund(run, "05");
    Enter(run, form.Edit5, "80");
    Enter(run, form.Edit16, "80");
    run.Click(form.Button1);
    SelectFund(run, "05"); // shows the stored amounts again
    QApplication::processEvents();
    const PaintRecorder paints;
    run.Click(form.Button1);
    QApplication::processEvents();

    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3), (std::vector<std::string>{"", "05;98000006;;;;;80;;;;;;;;;;;80;;;", ""}));
    EXPECT_FALSE(paints.Painted(form.Memo3->viewport()));
    ExpectNoFundSelected(run);
}

TEST_F(StoreFund, StoreLineNamesTheSelectedFundEvenWhenTheNumberFieldWasEmptied)
{
    FormDriver run(SmallCompany());
    const FormControls& form = ControlsOf(*run.Form);
    SelectFund(run, "07");
    Enter(run, form.Edit3, "5");
    Enter(run, form.Edit16, "5");
    run.Click(form.Edit50);
    form.Edit50->selectAll();
    run.Key(Qt::Key_Delete);
    run.Click(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3)[0], "07;87654321;;;5;;;;;;;;;;;;;5;;;");
}

TEST_F(StoreFund, StoringAgainTakesTheFundListsBetriebsnummerAndKeepsValuesOfDisabledLines)
{
    // Stored when the fund had another Betriebsnummer, and with 1.50 on line
    // 0050, which is off in January 2012 but still counts and is written again.
    const std::string storeFile = "07;99999999;3;;;;;;;;;;;;;;;4.50;;1.50;\r\n";
    FormDriver run(SmallCompany("0112"), storeFile);
    const FormControls& form = ControlsOf(*run.Form);
    SelectFund(run, "07");
    EXPECT_FALSE(form.Edit53->isEnabled());
    EXPECT_EQ(form.Edit53->text(), "1.50");
    run.Click(form.Button1);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(MemoLines(form.Memo3)[0], "07;87654321;3;;;;;;;;;;;;;;;4.50;;1.50;");
}
