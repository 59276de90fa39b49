// Storing the selected fund's amounts (Button1Click) after the balance test.
#include "app/TForm1.h"
#include "entry/Balance.h"
#include "entry/EntryMessages.h"
#include "entry/FundRules.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>

namespace {

// The deviation is shown the way the user writes numbers.
char UserDecimalSeparator()
{
    const std::string separator = QStringToAnsi(QLocale().decimalPoint());
    return separator.size() == 1 ? separator.front() : '.';
}

} // namespace

AmountTexts TForm1::ShownAmountTexts() const
{
    AmountTexts texts;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        texts[i] = QStringToAnsi(Rows[i].Amount->text());
    return texts;
}

void TForm1::Button1Click()
{
    const double difference = BalanceDifference(ShownAmountTexts());
    if (!IsBalanced(difference)) {
        (MinijobFund ? Edit4 : Edit1)->setFocus();
        ShowMessage(BalanceRefusalMessage(difference, UserDecimalSeparator()));
        return;
    }

    // Field 0 comes from the selected fund's list line, not from Edit50: the
    // field may have been emptied since the selection, and loading and the
    // transfer know a store line's fund only by its first two characters.
    const std::string& fundLine = FundList.at(static_cast<std::size_t>(CurrentLine));
    SetStoreLine(static_cast<std::size_t>(CurrentLine),
                 BuildStoreLine(FundRunningNumber(fundLine), FundBetriebsnummer(fundLine), ShownAmountTexts(),
                                QStringToAnsi(Edit52->text())));

    Edit50->clear();
    ClearAmountEdits();
    SetAmountEditsEnabled(false);
    Edit50->setFocus();
    Button1->setEnabled(false);
}
