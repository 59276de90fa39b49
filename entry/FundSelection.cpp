// Selecting the fund whose amounts are entered: the running-number field
// Edit50, and the hidden legal-area field Edit52.
#include "app/TForm1.h"
#include "entry/AmountInput.h"
#include "entry/AmountRules.h"
#include "entry/FundRules.h"
#include "entry/IntermediateStore.h"
#include "platform/AnsiText.h"
#include "platform/MessageBox.h"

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

    CurrentLine = static_cast<int>(*line);
    SetAmountEditsEnabled(*this, true);
    ShowStoredLine(*this, *line);
    Button1->setEnabled(true);
    MinijobFund = IsMinijobFund(FundList[*line]);
    const std::array<bool, ContributionLineCount> on =
        AmountFieldsOn(MinijobFund, IsJanuary2012(QStringToAnsi(Label1->text())));
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        SetFieldColor(Rows[i].Amount, on[i] ? FieldColorOn() : FieldColorOff());
        Rows[i].Amount->setEnabled(on[i]);
    }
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
