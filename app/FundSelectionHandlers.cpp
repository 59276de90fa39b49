// Selecting the fund whose amounts are entered: the running-number field
// Edit50, and the hidden legal-area field Edit52.
#include "app/TForm1.h"
#include "entry/AmountRules.h"
#include "entry/EntryMessages.h"
#include "entry/FundRules.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/MessageBox.h"

void TForm1::Edit50Exit()
{
    const std::string typed = QStringToAnsi(Edit50->text());
    const std::optional<std::size_t> line = FindFundLine(FundList, typed);
    if (!line) {
        // Leaving the field empty keeps the fund selected before.
        if (typed.empty())
            return;
        ShowMessage(UnknownRunningNumberMessage(typed));
        Edit50->clear();
        Button1->setEnabled(false);
        Edit50->setFocus();
        return;
    }

    // The rules run in their order (stored line, store button, mask, January
    // 2012, focus), but the window shows nothing in between: each field is
    // given its final state once, instead of being enabled first and then
    // switched off again by the mask, which would repaint fields that end as
    // they were.
    CurrentLine = static_cast<int>(*line);
    ShowStoredLine(*line);
    Button1->setEnabled(true);
    MinijobFund = IsMinijobFund(FundList[*line]);
    SetAmountFieldsOn(AmountFieldsOn(MinijobFund, IsJanuary2012(BillingMonth)));
    (MinijobFund ? Edit4 : Edit1)->setFocus();
}

void TForm1::Edit50KeyPress(char& key)
{
    FilterAmountKey(key);
    if (key != KeyEnter)
        return;
    // Before the first selection and after every store all amount fields are
    // disabled, and a disabled field cannot take the focus. Leaving Edit50
    // then selects the fund, which sets the final mask and focus.
    QLineEdit* target = MinijobFund ? Edit4 : Edit1;
    target->setEnabled(true);
    target->setFocus();
}

void TForm1::Edit52KeyPress(char& key)
{
    if (key == KeyEnter)
        Edit1->setFocus();
}

void TForm1::Edit52Exit()
{
    Button1->setEnabled(true);
    const std::string area = AnsiUpperCase(QStringToAnsi(Edit52->text()));
    Edit52->setText(AnsiToQString(area));
    if (IsLegalArea(area))
        return;
    ShowMessage(WrongLegalAreaMessage(area));
    Edit52->clear();
    Button1->setEnabled(false);
    Edit52->setFocus();
}
